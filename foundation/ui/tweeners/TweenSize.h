#pragma once
// Sizes the object's UI rectangle along one axis, as a whole number rounded to nearest; the base of
// TweenWidth and TweenHeight.
#include "engine/ui/RectTransform.h"
#include "foundation/ui/tweeners/TweenValue.h"

class TweenSize : public TweenValue<int> {
public:
    // 0 without a UI rectangle.
    int value() override;
    void SetValue(const int& size) override;

protected:
    explicit TweenSize(engine::RectTransform::Axis axis) : axis_(axis) {
        from = 100;
        to = 100;
    }

private:
    engine::RectTransform::Axis axis_;
};
