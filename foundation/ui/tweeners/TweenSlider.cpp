/*
 * Drives the slider on the same object; without one, reading gives 0 and writing does nothing.
 */
#include "foundation/ui/tweeners/TweenSlider.h"

#include <cmath>

#include "engine/resources/ComponentRegistry.h"

engine::Slider* TweenSlider::slider() {
    if (!mSlider) mSlider = GetComponent<engine::Slider>();
    return mSlider.get();
}

float TweenSlider::value() {
    engine::Slider* s = slider();
    return s ? s->value() : 0.0f;
}

void TweenSlider::SetValue(const float& value) {
    engine::Slider* s = slider();
    if (!s) return;
    float v = value;
    // 2.25 becomes 0.25; exactly 1 stays 1 unless NeedCarry is set, and exactly 2 becomes 0 either
    // way.
    if (NeedCarry ? v >= 1 : v > 1) v -= std::floor(v);
    s->SetValue(v);
}

void TweenSlider::Serialize(engine::Fields& f) {
    TweenValue::Serialize(f);
    f("NeedCarry", NeedCarry);
}

ENGINE_REGISTER_COMPONENT(TweenSlider, "TweenSlider");
