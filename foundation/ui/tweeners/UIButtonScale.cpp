/*
 * Tweens the target's local scale between absolute poses; only the rest scale is taken from the
 * target.
 */
#include "foundation/ui/tweeners/UIButtonScale.h"

#include "engine/resources/ComponentRegistry.h"
#include "foundation/ui/tweeners/TweenScale.h"

void UIButtonScale::TweenTo(engine::GameObject& target, Pose pose) {
    const engine::Vector3 scale = pose == Pose::Hover ? hover : pose == Pose::Pressed ? pressed : mScale;
    if (TweenScale* tween = TweenScale::Begin(&target, duration, scale)) tween->easeType = EaseType::linear;
}

void UIButtonScale::StopAtRest(engine::GameObject& target) {
    if (auto* tween = target.GetComponent<TweenScale>()) {
        tween->SetValue(mScale);
        // Without this a tween still under way would move the target off its rest scale at a later
        // update.
        tween->SetEnabled(false);
    }
}

ENGINE_REGISTER_COMPONENT(UIButtonScale, "UIButtonScale");
