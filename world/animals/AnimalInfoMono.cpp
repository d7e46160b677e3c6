/*
 * Runs one park animal from the owned record it shares. Start listens for the record's deletion,
 * asks the HUD for a name label and takes up the outing the record holds; Update then counts that
 * outing down and at its end swaps the progress bar for the reward button. The record has to be
 * set before Start, which copies its id for the label.
 */
#include "world/animals/AnimalInfoMono.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "foundation/events/EventCenter.h"
#include "world/animals/AnimalAI.h"
#include "world/animals/AnimalController.h"
#include "world/animals/AnimalPlayController.h"
#include "world/scene/UIHUD.h"

ENGINE_REGISTER_COMPONENT(UI::AnimalInfoMono, "AnimalInfoMono");

namespace UI {

void AnimalInfoMono::Awake() { _cur_ai = gameObject()->GetComponent<AnimalAI>(); }

void AnimalInfoMono::Start() {
    engine::Transform* parent = transform()->parent();
    parent_tran = parent ? parent->parent() : nullptr;
    EventCenter::AddListener(EventDefine::AnimalDeleteSelf, CallBack<int32_t>(this, &AnimalInfoMono::OnAnimalDeleteSelf));
    listening_ = true;
    labelId_ = unique_id();
    if (UIHUD* hud = UIHUD::Ins()) hud->GenAnimalNameText(this);
    OnAnimalPlayTimerStart();
}

void AnimalInfoMono::OnDestroy() {
    // OnDestroy can come without Start having run, so the listener is removed only if it was
    // added.
    if (listening_) {
        EventCenter::RemoveListener(EventDefine::AnimalDeleteSelf, CallBack<int32_t>(this, &AnimalInfoMono::OnAnimalDeleteSelf));
        listening_ = false;
    }
    if (AnimalController* controller = AnimalController::Ins()) controller->Unregister(*this);
}

engine::Vector3 AnimalInfoMono::Cur_world_pos() const {
    const engine::Vector3& local = transform()->localPosition();
    // The grandparent is optional; without one the transform's own world position is used.
    return parent_tran ? parent_tran->TransformPoint(local) : transform()->position();
}

float AnimalInfoMono::palying_left_time() const {
    if (!_OwnAnimalInfo || _OwnAnimalInfo->play_left_time <= 0) return 0;
    const int32_t minutes = _OwnAnimalInfo->ReadPlayInfo().playTime;
    if (minutes <= 0) return 0;
    // The share already spent: a mode of 30 minutes with 450 seconds left gives 1 - 450 / 1800 =
    // 0.75.
    return 1.0f - _OwnAnimalInfo->play_left_time / (static_cast<float>(minutes) * 60.0f);
}

void AnimalInfoMono::OnAnimalPlayTimerStart() {
    if (!_OwnAnimalInfo) return;
    UIHUD* hud = UIHUD::Ins();
    if (_OwnAnimalInfo->play_left_time > 0) {
        if (hud) hud->GenAnimalPlayTimeProBar(this);
        // Time left in the record is not enough for Update to count it down; it also needs this
        // flag.
        isStartPlayTimeCountDown = true;
        TransformToPlayPlace();
        if (_cur_ai) _cur_ai->EnterPalyStatus();
    } else if (_OwnAnimalInfo->IsPlayRewardWaiting()) {
        if (hud) hud->GenAnimalPlayLikabilityGetBtn(this);
    }
}

void AnimalInfoMono::Update() {
    if (UIHUD* hud = UIHUD::Ins(); hud && _OwnAnimalInfo) hud->AnimalNameFollow(this, labelId_);
    if (!isStartPlayTimeCountDown || !_OwnAnimalInfo) return;
    _OwnAnimalInfo->play_left_time -= engine::Time::deltaTime();
    if (_OwnAnimalInfo->play_left_time > 0) return;
    // Cleared first, so the ending below runs once per outing. The -1 then replaces whatever the
    // last frame overshot to, such as -0.01.
    isStartPlayTimeCountDown = false;
    UIHUD* hud = UIHUD::Ins();
    if (hud) hud->ClearAllLeastPlayPos();
    _OwnAnimalInfo->play_left_time = -1;
    if (hud) {
        hud->DestroyAnimalPlayTopBar(_OwnAnimalInfo->unique_id);
        hud->GenAnimalPlayLikabilityGetBtn(this);
    }
}

void AnimalInfoMono::TransformToPlayPlace() {
    AnimalPlayController* plays = AnimalPlayController::Ins();
    if (!plays || !_OwnAnimalInfo) return;
    const int32_t index = _OwnAnimalInfo->playPlaceIndex;
    const engine::Transform* place = plays->PlayPlace(index);
    if (!place) {
        engine::Log::Warning("[AnimalInfoMono] animal " + std::to_string(_OwnAnimalInfo->unique_id) +
                             " names play place " + std::to_string(index) + ", which the park does not have; it stays where it is");
        return;
    }
    engine::Random& random = engine::Random::Default();
    // Range leaves out its upper bound, so x shifts by -1 to 1 and z by -2 to 1, which spreads out
    // animals that share a place.
    const engine::Vector3 offset(static_cast<float>(random.Range(-1, 2)), 0, static_cast<float>(random.Range(-2, 2)));
    engine::NavMeshAgent* agent = _cur_ai ? _cur_ai->_agent.get() : gameObject()->GetComponent<engine::NavMeshAgent>();
    // The agent is off while the transform jumps and is then warped to the same spot, so that its
    // own position agrees with the transform.
    if (agent) agent->SetEnabled(false);
    transform()->SetPosition(place->position() + offset);
    if (agent) {
        agent->SetEnabled(true);
        agent->Warp(transform()->position());
    }
}

void AnimalInfoMono::OnAnimalDeleteSelf(int32_t uniqueId) {
    // The event carries just an id, so each listening animal compares it with its own record's.
    if (!_OwnAnimalInfo || uniqueId != _OwnAnimalInfo->unique_id) return;
    engine::Object::Destroy(gameObject());
    if (UIHUD* hud = UIHUD::Ins()) hud->DeleteAnimalName(uniqueId);
}

}  // namespace UI
