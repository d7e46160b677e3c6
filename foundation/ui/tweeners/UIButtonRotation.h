#pragma once
// Pointer feedback by rotation: `hover` and `pressed` are Euler turns (degrees) on top of the rest
// rotation.
#include "engine/math/Quaternion.h"
#include "foundation/ui/tweeners/UIButtonEffect.h"

class UIButtonRotation : public UIButtonEffect {
public:
    UIButtonRotation() : UIButtonEffect({0, 0, 0}, {0, 0, 0}, 0.2f) {}

protected:
    void CaptureRest(engine::Transform& target) override { mRot = target.localRotation(); }
    void TweenTo(engine::GameObject& target, Pose pose) override;
    void StopAtRest(engine::GameObject& target) override;

private:
    engine::Quaternion mRot;
};
