#pragma once
// Pointer feedback by scale: `hover` and `pressed` are absolute scales, not multiples of the rest one.
#include "foundation/ui/tweeners/UIButtonEffect.h"

class UIButtonScale : public UIButtonEffect {
public:
    UIButtonScale() : UIButtonEffect({1, 1, 1}, {0.95f, 0.95f, 0.95f}, 0.1f) {}

protected:
    void CaptureRest(engine::Transform& target) override { mScale = target.localScale(); }
    void TweenTo(engine::GameObject& target, Pose pose) override;
    void StopAtRest(engine::GameObject& target) override;

private:
    engine::Vector3 mScale;
};
