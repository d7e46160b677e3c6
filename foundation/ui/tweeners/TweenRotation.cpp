/*
 * Interpolates Euler angles and turns them into a quaternion at each update, in world or local
 * space as worldSpace says.
 */
#include "foundation/ui/tweeners/TweenRotation.h"

#include "engine/resources/ComponentRegistry.h"

engine::Quaternion TweenRotation::value() const {
    return worldSpace ? transform()->rotation() : transform()->localRotation();
}

void TweenRotation::SetValue(const engine::Quaternion& v) {
    if (worldSpace) transform()->SetRotation(v);
    else transform()->SetLocalRotation(v);
}

void TweenRotation::OnUpdate(float f, bool) {
    // No shortest way is sought: from 350 to 10, f = 0.5 gives 180, so the object turns back 340
    // degrees rather than 20 forward.
    const engine::Vector3 angles = from * (1 - f) + to * f;
    SetValue(engine::Quaternion::Euler(angles));
}

TweenRotation* TweenRotation::Begin(engine::GameObject* target, float duration, const engine::Quaternion& rotation,
                                    bool worldSpace) {
    TweenRotation* comp = UITweener::Prepare<TweenRotation>(target, duration);
    if (!comp) return nullptr;
    // Set before value(), which reads the world or local rotation by this flag.
    comp->worldSpace = worldSpace;
    comp->from = comp->value().EulerAngles();
    comp->to = rotation.EulerAngles();
    comp->EndAtOnceIfInstant(duration);
    return comp;
}

void TweenRotation::Serialize(engine::Fields& f) {
    UITweener::Serialize(f);
    f("from", from);
    f("to", to);
    f("worldSpace", worldSpace);
}

ENGINE_REGISTER_COMPONENT(TweenRotation, "TweenRotation");
