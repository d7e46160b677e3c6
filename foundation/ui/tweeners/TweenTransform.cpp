/*
 * Blends position and scale linearly and rotation by Slerp, reading the end transforms at each
 * update so that moving ends are followed. Positions and rotations are in world space, scales are
 * local.
 */
#include "foundation/ui/tweeners/TweenTransform.h"

#include "engine/resources/ComponentRegistry.h"

void TweenTransform::OnUpdate(float f, bool) {
    engine::Transform* end = to.get();
    // Without an end nothing moves, and the object's own pose isn't captured yet either.
    if (!end) return;
    engine::Transform* self = transform();
    // The object's own pose is kept from the first update; blending from the live pose instead
    // would add to the steps already made.
    if (!captured_) {
        captured_ = true;
        mPos = self->position();
        mRot = self->rotation();
        mScale = self->localScale();
    }
    if (engine::Transform* start = from.get()) {
        self->SetPosition(start->position() * (1 - f) + end->position() * f);
        self->SetLocalScale(start->localScale() * (1 - f) + end->localScale() * f);
        self->SetRotation(engine::Quaternion::Slerp(start->rotation(), end->rotation(), f));
    } else {
        self->SetPosition(mPos * (1 - f) + end->position() * f);
        self->SetLocalScale(mScale * (1 - f) + end->localScale() * f);
        self->SetRotation(engine::Quaternion::Slerp(mRot, end->rotation(), f));
    }
}

TweenTransform* TweenTransform::Begin(engine::GameObject* target, float duration, engine::Transform* to) {
    return Begin(target, duration, nullptr, to);
}

TweenTransform* TweenTransform::Begin(engine::GameObject* target, float duration, engine::Transform* from,
                                      engine::Transform* to) {
    TweenTransform* comp = UITweener::Prepare<TweenTransform>(target, duration);
    if (!comp) return nullptr;
    comp->from = from;
    comp->to = to;
    // Cleared so that this run captures the pose afresh, before EndAtOnceIfInstant may take the
    // first sample.
    comp->captured_ = false;
    comp->EndAtOnceIfInstant(duration);
    return comp;
}

void TweenTransform::Serialize(engine::Fields& f) {
    UITweener::Serialize(f);
    f("from", from);
    f("to", to);
}

ENGINE_REGISTER_COMPONENT(TweenTransform, "TweenTransform");
