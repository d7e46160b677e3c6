/*
 * Moves an animal by alternating travel and rest. PlayWalk and PlayRun pick a target through
 * SetMoveDestination, Update watches the distance, and EndMove starts StateRoutine, which waits,
 * chooses the next action and ends once that action is a journey. isArrived separates the phases:
 * while it is true, Update measures nothing. Love runs beside this on invoke timers, the double
 * one re-armed by hand. Outings have their own routine and switch on a global play mode, which
 * EndPlayRun takes back.
 */
#include "world/animals/AnimalAI.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "foundation/ui/AudioManager.h"
#include "foundation/ui/AudioPlayer.h"
#include "game/data/GameData.h"
#include "game/data/GlobalData.h"
#include "game/data/Utils.h"
#include "world/animals/AnimalHeart.h"
#include "world/animals/AnimalInfoMono.h"
#include "world/animals/AnimalMoveTargets.h"
#include "world/animals/InteractiveBoard.h"
#include "world/camera/CameraController.h"
#include "world/scene/UIHUD.h"

ENGINE_REGISTER_COMPONENT(UI::AnimalAI, "AnimalAI");

namespace UI {

float AnimalAI::EffectivePlaySpeed() {
    const float speed = GlobalData::PlaySpeed();
    // The lower bound matters because PlayRoutine divides by this speed. NaN fails both
    // comparisons and so also ends up as 1.
    if (speed > 0 && speed <= 3) return speed;
    engine::Log::Warning("[AnimalAI] the saved play speed " + std::to_string(speed) + " is not 1 to 3; using 1");
    return 1;
}

void AnimalAI::Serialize(engine::Fields& f) {
    f("minThinkTime", minThinkTime);
    f("MaxThinkTime", MaxThinkTime);
    f("walkSpeed", walkSpeed);
    f("runSpeed", runSpeed);
    f("eatTime", eatTime);
    f("modelHeight", modelHeight);
    f("_animalClipStr", _animalClipStr);
    f("_moveArea", _moveArea);
}

void AnimalAI::Awake() {
    _animalAnimation = gameObject()->GetComponentInChildren<IAnimalAnimation>(true);
    _agent = gameObject()->GetComponent<engine::NavMeshAgent>();
    _audioSource = gameObject()->GetComponent<engine::AudioSource>();
    if (!_animalAnimation) engine::Log::Warning("[AnimalAI] " + gameObject()->name() + " has no animation adapter");
    // The agent stays off until InitFirstPosition has put a land animal in its place.
    if (_agent) _agent->SetEnabled(false);
}

void AnimalAI::Start() { _animalInfoMono = gameObject()->GetComponent<AnimalInfoMono>(); }

void AnimalAI::OnEnable() {
    // One pair of timers whatever the number of enablings.
    CancelInvoke(kProduceLove);
    CancelInvoke(kProduceDoubleLove);
    // A zero or negative interval gives no usable repeat, so the steady timer is left off and the
    // error is logged.
    if (GameData::LoveInterval > 0) {
        InvokeRepeating(kProduceLove, GameData::LoveInterval, GameData::LoveInterval, [this] { ProduceLove(); });
    } else {
        engine::Log::Error("[AnimalAI] the love interval " + std::to_string(GameData::LoveInterval) +
                           " is not positive; " + gameObject()->name() + " makes no love");
    }
    ArmDoubleLove();
}

void AnimalAI::OnDisable() {
    // Routines end with a deactivated object: an outing run must not leave play mode on.
    if (!gameObject()->activeInHierarchy()) EndPlayRun();
}

// EndPlayRun acts once per run, so this does nothing if OnDisable has already ended it.
void AnimalAI::OnDestroy() { EndPlayRun(); }

// Arms a single shot, not a repeat: a successful roll leaves the timer off until NextDoubleLove
// arms it again. Cancelling first keeps at most one roll pending.
void AnimalAI::ArmDoubleLove() {
    CancelInvoke(kProduceDoubleLove);
    if (GameData::DoubleLoveInterval > 0) Invoke(kProduceDoubleLove, GameData::DoubleLoveInterval, [this] { ProduceDoubleLove(); });
}

// --- placing and wandering ---

void AnimalAI::InitFirstPosition(SpawnPoint* spawnPoint, const engine::Vector3& pos, bool fromBuy) {
    _spawnPoint = spawnPoint;
    // Without a spawn point there is no area, and SetMoveDestination then asks for targets of area
    // 0.
    _currentArea = spawnPoint ? spawnPoint->AreaPart.get() : nullptr;
    engine::Vector3 at = pos;
    if (fromBuy) {
        PlaySound();
        if (spawnPoint) at = spawnPoint->transform()->position();
    }
    // The position is set before the agent is enabled, and Warp then puts the agent on the same
    // spot. Sky animals return after this line and do not walk.
    transform()->SetPosition(at);
    if (!IsLand()) return;
    if (_agent) {
        _agent->SetEnabled(true);
        _agent->Warp(at);
    }
    PlayWalk();
}

void AnimalAI::SetMoveDestination() {
    if (!IsLand()) return;
    AnimalMoveTargets* targets = AnimalMoveTargets::Ins();
    const int area = _currentArea ? _currentArea->Area : 0;
    SpawnPoint* circle = targets ? targets->GetAnimalMoveTarget(area) : nullptr;
    if (!circle) {
        // Nowhere to go: stand and roll again after the next think.
        EndMove();
        return;
    }
    targetPosition = circle->GetRandomSpawnPoint();
    // The area changes only once the agent has accepted the destination, so a refused target
    // leaves the animal belonging to its old area. Clearing isArrived is what makes Update start
    // testing for arrival.
    if (_agent && _agent->isActiveAndEnabled() && _agent->SetDestination(targetPosition)) {
        if (circle->AreaPart) _currentArea = circle->AreaPart.get();
        _agent->SetStopped(false);
        isArrived = false;
        return;
    }
    // Refused: keep another point of the circle as the target, and stand rather than wait for an
    // arrival that would never come.
    targetPosition = circle->GetRandomSpawnPoint();
    EndMove();
}

void AnimalAI::PlayIdle() {
    if (_animalAnimation) _animalAnimation->PlayIdle();
    if (_agent) _agent->speed = 0;
}

void AnimalAI::PlayEat() {
    if (_animalAnimation) _animalAnimation->PlayEat();
}

void AnimalAI::PlayWalk() {
    if (_animalAnimation) _animalAnimation->PlayWalk();
    SetMoveDestination();
    // The speed has to be set for each journey, since PlayIdle leaves it at 0.
    if (_agent) _agent->speed = walkSpeed;
}

void AnimalAI::PlayRun() {
    if (_animalAnimation) _animalAnimation->PlayRun();
    SetMoveDestination();
    if (_agent) _agent->speed = runSpeed;
}

void AnimalAI::EndMove() {
    isArrived = true;
    if (_agent) _agent->SetStopped(true);
    // EndMove is reached from arrivals, taps and refused targets alike. Stopping the earlier
    // routine first keeps two think loops from steering the same animal.
    StopRoutine(stateRoutine_);
    stateRoutine_ = StartRoutine(StateRoutine(), kStateRoutine);
}

void AnimalAI::Update() {
    if (isArrived || !IsLand()) return;
    // Being within 2 units counts as arrival, so the agent need not reach the exact point.
    if (engine::Vector3::Distance(transform()->position(), targetPosition) <= kArriveDistance) EndMove();
}

engine::Routine AnimalAI::StateRoutine() {
    engine::Random& random = engine::Random::Default();
    while (true) {
        if (_animalAnimation) _animalAnimation->ResetAnim();
        co_await engine::Wait(random.Range(minThinkTime, MaxThinkTime));
        // The draw picks the action: up to 50 idles, 51 to 70 eats, 71 to 80 runs and anything
        // higher walks. A draw of 65, for instance, eats.
        const int r = random.Range(1, 101);
        if (r <= 50) {
            PlayIdle();
        } else if (r <= 70) {
            PlayEat();
            // Holds the eating animation for eatTime, as the next pass of the loop begins by
            // resetting it.
            co_await engine::Wait(eatTime);
        } else if (r <= 80) {
            PlayRun();
            // Travelling ends this routine; EndMove starts a fresh one on arrival. Idling and
            // eating stay in the loop and think again.
            co_return;
        } else {
            PlayWalk();
            co_return;
        }
    }
}

// --- tap and sound ---

void AnimalAI::InteractWithPlayer(bool isGetLove) {
    // Start normally finds this component, but a tap may come before Start has run, so the lookup
    // is repeated when the reference is empty.
    if (!_animalInfoMono) _animalInfoMono = gameObject()->GetComponent<AnimalInfoMono>();
    if (!_animalInfoMono) {
        engine::Log::Info("这是一个神奇动物");
        return;
    }
    const OwnAnimalPtr& record = _animalInfoMono->_OwnAnimalInfo;
    // A busy animal only shows its board: returning here keeps the tap from making a sound or
    // disturbing its movement.
    if (record && record->IsBusy()) {
        InteractiveBoard::Show(record);
        return;
    }
    PlaySound();
    if (!IsLand()) return;
    // The think loop must end before the reaction, or its next roll could replace the run that
    // starts here. The animation adapter's answer decides between running off and standing.
    StopRoutine(kStateRoutine);
    if (_animalAnimation && _animalAnimation->InteractWithPlayer()) PlayRun();
    else EndMove();
    if (!isGetLove) {
        if (UIHUD* hud = UIHUD::Ins()) hud->StartGenAnimalPlaySign(_animalInfoMono.get());
    }
}

void AnimalAI::PlaySound() {
    AudioManager* audio = AudioManager::Ins();
    // The mute test comes before loading, so a muted game does not load clips. Without an audio
    // manager or an effects player the sound goes ahead.
    if (audio && audio->sfxPlayer && audio->sfxPlayer->Vol() <= 0) return;
    if (!_audioSource) return;
    if (!_audioSource->clip()) {
        auto clip = engine::AudioClip::Load("Sound/" + _animalClipStr);
        if (!clip) {
            engine::Log::Warning("[AnimalAI] no sound clip \"Sound/" + _animalClipStr + "\" for " + gameObject()->name());
            return;
        }
        _audioSource->SetClip(std::move(clip));
    }
    // Tapping again while the clip plays does not restart it.
    if (!_audioSource->isPlaying()) _audioSource->Play();
}

// --- love ---

void AnimalAI::ProduceLove() {
    if (GameData* data = GameData::Ins()) data->ProduceLove(false);
}

void AnimalAI::ProduceDoubleLove() {
    GameData* data = GameData::Ins();
    // A successful roll does not re-arm the timer here; that waits until the heart is taken. If
    // the heart's template is absent, ShowLoveByGuide arms it instead, so the rolls go on.
    if (data && Utils::GetRandom(data->DoubleLoveProb())) ShowLoveByGuide();
    else ArmDoubleLove();
}

BigInteger AnimalAI::NextDoubleLove() {
    // Re-arming comes first, so the rolls continue even when GameData is absent and the portion is
    // zero.
    ArmDoubleLove();
    GameData* data = GameData::Ins();
    return data ? data->ProduceLove(true) : BigInteger();
}

void AnimalAI::ShowLoveByGuide() {
    auto heart = engine::Resources::LoadTemplate("HeartTip");
    if (!heart) {
        // The hearts are not in the park yet: say so once, and roll again next interval.
        static bool told = false;
        if (!told) {
            told = true;
            engine::Log::Info("[AnimalAI] no \"HeartTip\" template: double-love hearts are not shown");
        }
        ArmDoubleLove();
        return;
    }
    // The heart is placed under the animal's parent, not the animal itself, so it does not inherit
    // the animal's own movement or scale.
    engine::GameObject* made = engine::Instantiate(heart, transform()->parent());
    if (AnimalHeart* tip = made ? made->GetComponent<AnimalHeart>() : nullptr) tip->SetAnimal(this);
}

void AnimalAI::StopMoveByGuide() {
    // Sets isArrived directly instead of calling EndMove, so no new think routine is started by
    // the hold.
    isArrived = true;
    if (_agent) {
        _agent->speed = 0;
        _agent->SetStopped(true);
    }
    if (_animalAnimation) _animalAnimation->ResetAnim();
    ShowLoveByGuide();
}

// --- outings ---

void AnimalAI::EnterPalyStatus() {
    isArrived = true;
    if (_animalAnimation) _animalAnimation->ResetAnim();
}

void AnimalAI::AnimalInPlayStatusIdle() {
    StopRoutine(stateRoutine_);
    isArrived = true;
    if (_agent) _agent->SetStopped(true);
    if (_animalAnimation) _animalAnimation->ResetAnim();
}

// isArrived should already be true, as EnterPalyStatus leaves it. Otherwise Update would still
// compare the position with the old wander target and could call EndMove, which stops the agent
// during the run.
void AnimalAI::RunToFixedPlace(const engine::Vector3& target, PlayPlaceType placeType) {
    if (_agent) {
        _agent->SetStopped(false);
        _agent->SetDestination(target);
        _agent->speed = runSpeed * EffectivePlaySpeed();
    }
    if (_animalAnimation) _animalAnimation->PlayRun();
    if (CameraController* camera = CameraController::Ins()) camera->SetCameraFieldView(60);
    if (GlobalData* global = GlobalData::Ins()) global->SetIsInPlayMode(true);
    // Marks that play mode and the changed view must be undone; EndPlayRun does nothing without
    // it.
    playRunning_ = true;
    // A second outing replaces the first, so only one routine waits for an arrival.
    StopRoutine(kPlayRoutine);
    StartRoutine(PlayRoutine(target, placeType), kPlayRoutine);
}

engine::Routine AnimalAI::PlayRoutine(engine::Vector3 target, PlayPlaceType placeType) {
    while (engine::Vector3::Distance(transform()->position(), target) >= kArriveDistance) co_await engine::NextFrame();
    // Stops the agent and the think loop before the place's action, since both could otherwise
    // move the animal or change its animation.
    AnimalInPlayStatusIdle();
    if (_animalAnimation) {
        if (placeType == PlayPlaceType::Rest) _animalAnimation->PlayIdle();
        else _animalAnimation->PlayEat();
    }
    if (UIHUD* hud = UIHUD::Ins()) hud->GenAnimalTimerCircle(gameObject());
    // The stay shortens with the play speed: 10 seconds at speed 1, 5 at speed 2.
    co_await engine::Wait(10.0 / EffectivePlaySpeed());
    // Play mode and the view are restored before the collect button is requested.
    EndPlayRun();
    if (UIHUD* hud = UIHUD::Ins()) hud->GenAnimalPlayTimeGetBtn(gameObject());
    if (_animalAnimation) _animalAnimation->ResetAnim();
    engine::Log::Info("游玩动作完成.");
}

void AnimalAI::EndPlayRun() {
    // PlayRoutine, OnDisable and OnDestroy can all end the same run. The flag lets only the first
    // of them through, so a later call cannot switch off play mode or reset the view again.
    if (!playRunning_) return;
    playRunning_ = false;
    if (GlobalData* global = GlobalData::Ins()) global->SetIsInPlayMode(false);
    if (CameraController* camera = CameraController::Ins()) camera->RecoverCamFieldView();
}

}  // namespace UI
