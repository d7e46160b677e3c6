#pragma once
// The behaviour of every animal in the park, owned or magical. A land animal wanders its area on
// the walkable plane with a small timed state machine: on arriving it thinks a while, then idles,
// eats, or runs or walks to a new target. Every placed animal makes love on two timers: a steady
// portion every love interval, and a roll for a double-love heart every double-love interval (which
// stays off while its heart waits). A tap plays the animal's sound and makes it run off or stand;
// during an outing it runs to a play place's marker and plays the marker's action there.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/data/BigInteger.h"
#include "world/animals/IAnimalAnimation.h"
#include "world/animals/PlayPlaceType.h"
#include "world/animals/SpawnPoint.h"
#include "world/scene/AreaPart.h"

namespace UI {

class AnimalInfoMono;

enum class MoveArea { Land = 0, Sky = 1 };

class AnimalAI : public engine::Behaviour {
public:
    static constexpr float kArriveDistance = 2.0f;
    static constexpr const char* kStateRoutine = "AnimalState";
    static constexpr const char* kPlayRoutine = "AnimalPlay";
    static constexpr const char* kProduceLove = "ProduceLove";
    static constexpr const char* kProduceDoubleLove = "ProduceDoubleLove";

    // Tunables; a template sets its own.
    float minThinkTime = 10;
    float MaxThinkTime = 20;
    float walkSpeed = 0.5f;
    float runSpeed = 1;
    float eatTime = 10;
    float modelHeight = 1;          // the heart floats at 1.5 x this
    std::string _animalClipStr;     // the sound clip is "Sound/" + this

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<SpawnPoint> _spawnPoint;
    MoveArea _moveArea = MoveArea::Land;
    engine::Ref<AreaPart> _currentArea;
    engine::Ref<IAnimalAnimation> _animalAnimation;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<AnimalInfoMono> _animalInfoMono;  // none on a magical animal
    bool isArrived = false;         // standing, not travelling to a target
    engine::Vector3 targetPosition;

    // First placement: a bought animal stands on its spawn circle's centre (and calls), a loaded one
    // at `pos`; a land animal then starts walking.
    void InitFirstPosition(SpawnPoint* spawnPoint, const engine::Vector3& pos, bool fromBuy);
    // Picks a wander target of the current area (or a fully unlocked neighbour) and sends the agent.
    void SetMoveDestination();
    void PlayIdle();
    void PlayEat();
    void PlayWalk();
    void PlayRun();
    // Arrival: stands and starts the state routine.
    void EndMove();

    // The tap reaction (the camera's tap test passes false).
    void InteractWithPlayer(bool isGetLove);
    void InteractWithPlayerSound() { PlaySound(); }
    // Plays the animal's clip unless effects are muted; the clip is loaded on first use.
    void PlaySound();

    // The timers' actions.
    void ProduceLove();
    void ProduceDoubleLove();
    // A heart was taken: re-arms the double-love roll and answers the doubled portion (not added
    // to the love total: the heart takes it to the love jar).
    BigInteger NextDoubleLove();

    // The tutorial's holds.
    void StopMoveByGuide();
    void StartMoveByGuide() { SetMoveDestination(); }
    void ShowLoveByGuide();

    // Outings.
    void EnterPalyStatus();
    void AnimalInPlayStatusIdle();
    void RunToFixedPlace(const engine::Vector3& target, PlayPlaceType placeType);
    // The saved play speed, 1 to 3; anything else (a damaged or foreign value) counts as 1.
    static float EffectivePlaySpeed();
    bool IsPlayRunning() const { return playRunning_; }

    bool IsStateRoutineRunning() const { return stateRoutine_.IsRunning(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;

private:
    engine::Routine StateRoutine();
    engine::Routine PlayRoutine(engine::Vector3 target, PlayPlaceType placeType);
    void ArmDoubleLove();
    // The play mode off and the field of view back; once per run.
    void EndPlayRun();
    bool IsLand() const { return _moveArea == MoveArea::Land; }

    engine::RoutineHandle stateRoutine_;
    bool playRunning_ = false;
};

}  // namespace UI
