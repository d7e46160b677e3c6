/*
 * Tweens the target's position to offsets from its captured rest position, with worldSpace off so
 * that the rest value and the tweener share one space.
 */
#include "foundation/ui/tweeners/UIButtonOffset.h"

#include "engine/resources/ComponentRegistry.h"
#include "foundation/ui/tweeners/TweenPosition.h"

void UIButtonOffset::CaptureRest(engine::Transform& target) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&target)) {
        const engine::Vector2 p = rect->anchoredPosition();
        mPos = {p.x, p.y, 0};
    } else {
        mPos = target.localPosition();
    }
}

void UIButtonOffset::TweenTo(engine::GameObject& target, Pose pose) {
    // Offsets count from the rest position, not the current one, so repeated presses don't add up:
    // at rest (10, 20, 0) the default press leads to (12, 18, 0).
    const engine::Vector3 position = pose == Pose::Hover ? mPos + hover : pose == Pose::Pressed ? mPos + pressed : mPos;
    if (TweenPosition* tween = TweenPosition::Begin(&target, duration, position, false)) {
        tween->easeType = EaseType::linear;
    }
}

void UIButtonOffset::StopAtRest(engine::GameObject& target) {
    if (auto* tween = target.GetComponent<TweenPosition>()) {
        // Cleared first because SetValue() picks its space by it.
        tween->worldSpace = false;
        tween->SetValue(mPos);
        tween->SetEnabled(false);
    }
}

ENGINE_REGISTER_COMPONENT(UIButtonOffset, "UIButtonOffset");
