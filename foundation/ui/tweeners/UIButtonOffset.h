#pragma once
// Pointer feedback by position: `hover` and `pressed` are offsets from the rest position.
#include "foundation/ui/tweeners/UIButtonEffect.h"

class UIButtonOffset : public UIButtonEffect {
public:
    UIButtonOffset() : UIButtonEffect({0, 0, 0}, {2, -2, 0}, 0.2f) {}

protected:
    void CaptureRest(engine::Transform& target) override;
    void TweenTo(engine::GameObject& target, Pose pose) override;
    void StopAtRest(engine::GameObject& target) override;

private:
    // The rest position in the terms the position tweener moves the target in: the anchored
    // position of a UI rectangle, else the local position.
    engine::Vector3 mPos;
};
