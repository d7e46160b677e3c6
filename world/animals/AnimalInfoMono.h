#pragma once
// Binds an animal in the park to its owned record: its name label, the outing countdown (written
// straight into the shared record, so the module's next save keeps it), the move to its play place,
// and its removal when the record is deleted.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "world/animals/OwnAnimalInfo.h"

namespace UI {

class AnimalAI;

class AnimalInfoMono : public engine::Behaviour {
public:
    OwnAnimalPtr _OwnAnimalInfo;
    engine::Ref<engine::GameObject> _play_enter_icon;  // the tap's play sign while one is shown
    engine::Ref<engine::Transform> parent_tran;        // the animal's grandparent
    engine::Ref<AnimalAI> _cur_ai;
    bool isStartPlayTimeCountDown = false;

    // The animal's local position carried through its grandparent.
    engine::Vector3 Cur_world_pos() const;
    // How far the running outing has got, 0 to 1; 0 without an outing (or a mode of no minutes).
    float palying_left_time() const;
    int32_t unique_id() const { return _OwnAnimalInfo ? _OwnAnimalInfo->unique_id : 0; }

    // A running outing: progress bar, countdown, teleport to the play place, outing state; an ended
    // one: the reward button.
    void OnAnimalPlayTimerStart();
    // Next to the record's play place (an offset of whole units); stays put without one.
    void TransformToPlayPlace();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnAnimalDeleteSelf(int32_t uniqueId);
    bool listening_ = false;
    // The record's id, kept here so that the label's follow each frame need not read the record.
    int32_t labelId_ = 0;
};

}  // namespace UI
