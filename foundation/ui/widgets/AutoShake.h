#pragma once
// Shakes its object by tweening its world rotation to `ro` and starting over, a number of times or
// for ever, and puts the rotation back when stopped.
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

class AutoShake : public engine::Behaviour {
public:
    // Shakes for ever from creation.
    bool autoRun = false;
    engine::Vector3 ro;
    float t = 0;
    engine::AnimationCurve curve;
    engine::Tweener tweener;
    engine::Quaternion ori = engine::Quaternion::identity;

    // A running shake stops (where it is) first; loopTime -1 shakes for ever.
    void StartShake(const engine::Vector3& ro, float time, const engine::AnimationCurve& curve, int loopTime);
    // Ends the shake and restores the rotation from before it; nothing before any shake.
    void StopShake();

    void Awake() override;
    void Serialize(engine::Fields& f) override;

private:
    bool started_ = false;
};
