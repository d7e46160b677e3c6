#pragma once
// Sizes the object's UI rectangle: its height, a whole number rounded to nearest.
#include "foundation/ui/tweeners/TweenSize.h"

class TweenHeight : public TweenSize {
public:
    TweenHeight() : TweenSize(engine::RectTransform::Axis::Vertical) {}

    static TweenHeight* Begin(engine::GameObject* target, float duration, int height) {
        return BeginTo<TweenHeight>(target, duration, height);
    }
};
