#pragma once
// Drives a slider's value. A value past 1 wraps to its fractional part (with NeedCarry, 1 itself
// wraps to 0 too), so a bar can run round several times.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/tweeners/TweenValue.h"

class TweenSlider : public TweenValue<float> {
public:
    TweenSlider() { to = 1; }
    bool NeedCarry = false;

    float value() override;
    void SetValue(const float& value) override;

    static TweenSlider* Begin(engine::GameObject* target, float duration, float value) {
        return BeginTo<TweenSlider>(target, duration, value);
    }

    void Serialize(engine::Fields& f) override;

private:
    engine::Slider* slider();
    engine::Ref<engine::Slider> mSlider;
};
