/*
 * Runs one looping rotation tween at a time and keeps in ori the rotation read just before it
 * began. Awake starts an endless one from the template fields if autoRun is set; StopShake kills
 * the tween and writes ori back.
 */
#include "foundation/ui/widgets/AutoShake.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"
#include "foundation/ui/tweeners/UITweener.h"

ENGINE_REGISTER_COMPONENT(AutoShake, "AutoShake");

void AutoShake::Serialize(engine::Fields& f) {
    f("autoRun", autoRun);
    f("ro", ro);
    f("t", t);
    f("curve", curve);
}

void AutoShake::Awake() {
    if (autoRun) StartShake(ro, t, curve, -1);
}

void AutoShake::StartShake(const engine::Vector3& to, float time, const engine::AnimationCurve& ease, int loopTime) {
    if (tweener.IsActive()) tweener.Kill();
    ori = transform()->rotation();
    started_ = true;
    tweener = engine::Tweens::Rotate(transform(), to, time, engine::RotateMode::Fast)
                  .SetEase(ease)
                  .SetLoops(loopTime, engine::LoopType::Restart);
}

void AutoShake::StopShake() {
    // Before the first shake ori is still the identity, which would overwrite the object's own
    // rotation.
    if (!started_) return;
    if (tweener.IsActive()) tweener.Kill();
    transform()->SetRotation(ori);
}
