/*
 * Turns pointer events into poses and leaves the movement to the subclass through CaptureRest,
 * TweenTo and StopAtRest.
 */
#include "foundation/ui/tweeners/UIButtonEffect.h"

#include "engine/resources/Fields.h"

// Takes effect once, whether the engine or Go calls first: a second capture could mistake a pose
// halfway through a tween for the rest.
void UIButtonEffect::Start() {
    if (mStarted) return;
    mStarted = true;
    if (!tweenTarget) tweenTarget = transform();
    CaptureRest(*tweenTarget);
}

void UIButtonEffect::OnDisable() {
    // Before the start there is no rest pose to go back to.
    if (mStarted && tweenTarget) StopAtRest(*tweenTarget->gameObject());
}

void UIButtonEffect::Go(Pose pose) {
    Start();
    if (tweenTarget) TweenTo(*tweenTarget->gameObject(), pose);
}

void UIButtonEffect::OnPointerEnter(engine::PointerEventData&) { Go(Pose::Hover); }
void UIButtonEffect::OnPointerExit(engine::PointerEventData&) { Go(Pose::Rest); }
void UIButtonEffect::OnPointerDown(engine::PointerEventData&) { Go(Pose::Pressed); }
void UIButtonEffect::OnPointerUp(engine::PointerEventData&) { Go(Pose::Rest); }

void UIButtonEffect::Serialize(engine::Fields& f) {
    f("tweenTarget", tweenTarget);
    f("hover", hover);
    f("pressed", pressed);
    f("duration", duration);
}
