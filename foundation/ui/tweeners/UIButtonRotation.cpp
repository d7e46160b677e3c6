/*
 * Tweens the target's local rotation to the rest rotation combined with the hover or pressed turn.
 */
#include "foundation/ui/tweeners/UIButtonRotation.h"

#include "engine/resources/ComponentRegistry.h"
#include "foundation/ui/tweeners/TweenRotation.h"

void UIButtonRotation::TweenTo(engine::GameObject& target, Pose pose) {
    // Each pose is built from the rest rotation, so repeated turns don't pile up.
    engine::Quaternion rotation = mRot;
    if (pose == Pose::Hover) rotation = mRot * engine::Quaternion::Euler(hover);
    else if (pose == Pose::Pressed) rotation = mRot * engine::Quaternion::Euler(pressed);
    if (TweenRotation* tween = TweenRotation::Begin(&target, duration, rotation, false)) {
        tween->easeType = EaseType::linear;
    }
}

void UIButtonRotation::StopAtRest(engine::GameObject& target) {
    if (auto* tween = target.GetComponent<TweenRotation>()) {
        // mRot was captured as a local rotation, so it must be written back as one even if the
        // tweener was last used in world space.
        tween->worldSpace = false;
        tween->SetValue(mRot);
        tween->SetEnabled(false);
    }
}

ENGINE_REGISTER_COMPONENT(UIButtonRotation, "UIButtonRotation");
