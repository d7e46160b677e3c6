/*
 * Moves a marker up and down in random jumps while the fish state is Fishing and hides it in every
 * other state. State changes arrive through the FishManager listener that Awake adds; OnState then
 * starts or cancels the repeating "move" timer, whose tick runs Move.
 */
#include "minigames/fishing/FishMove.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"
#include "minigames/fishing/FishManager.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(FishMove, "FishMove");

void FishMove::Serialize(engine::Fields& f) {
    f("minMoveVal", minMoveVal);
    f("maxMoveVal", maxMoveVal);
    f("moveTime", moveTime);
    f("changeDirTime", changeDirTime);
    f("moveDistance", moveDistance);
    f("minMoveDistance", minMoveDistance);
}

void FishMove::Awake() {
    FishManager::AddStateListener(this, [this](FishState state) { OnState(state); });
}

void FishMove::OnDestroy() {
    FishManager::RemoveStateListeners(this);
    if (jump_.IsActive()) jump_.Kill();
}

void FishMove::InitMoveDifficult(const FishData& fish) {
    // A fish with Rare 2 jumps by 10 to 30, one with Rare 0 by 0 to 20.
    moveDistance = static_cast<float>(fish.Rare * 5 + 20);
    minMoveDistance = static_cast<float>(fish.Rare * 5);
}

void FishMove::OnState(FishState state) {
    if (state == FishState::Fishing) {
        transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
        gameObject()->SetActive(true);
        InvokeRepeating("move", 1.0, changeDirTime, [this] { Move(); });
    } else {
        CancelInvoke("move");
        if (jump_.IsActive()) jump_.Kill();
        gameObject()->SetActive(false);
    }
}

void FishMove::Move() {
    // The tween may still be running if moveTime exceeds changeDirTime, and two tweens must not
    // drive the same y.
    if (jump_.IsActive()) jump_.Kill();
    engine::Random& random = engine::Random::Default();
    const bool up = random.Range(0, 2) == 1;
    const float step = up ? random.Range(minMoveDistance, moveDistance) : random.Range(-moveDistance, -minMoveDistance);
    // At y 390 a step of +30 would reach 420 and is held at the default limit of 400.
    const float target = std::clamp(transform()->localPosition().y + step, minMoveVal, maxMoveVal);
    jump_ = engine::Tweens::LocalMoveY(transform(), target, moveTime);
}

}  // namespace UI
