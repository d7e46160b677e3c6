#pragma once
// Sizes the object's UI rectangle: its width, a whole number rounded to nearest.
#include "foundation/ui/tweeners/TweenSize.h"

class TweenWidth : public TweenSize {
public:
    TweenWidth() : TweenSize(engine::RectTransform::Axis::Horizontal) {}

    static TweenWidth* Begin(engine::GameObject* target, float duration, int width) {
        return BeginTo<TweenWidth>(target, duration, width);
    }
};
