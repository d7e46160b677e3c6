#pragma once
// A tweener of one value type: `from` and `to`, and the property read and written through value()
// and SetValue(); OnUpdate writes from × (1 − f) + to × f.
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "foundation/ui/tweeners/UITweener.h"

namespace tween_detail {
inline float Lerp(float a, float b, float f) { return a * (1 - f) + b * f; }
// Whole numbers round to nearest.
inline int Lerp(int a, int b, float f) {
    return static_cast<int>(std::lround(static_cast<float>(a) * (1 - f) + static_cast<float>(b) * f));
}
inline engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float f) { return a * (1 - f) + b * f; }
inline engine::Color Lerp(const engine::Color& a, const engine::Color& b, float f) {
    return engine::Color::LerpUnclamped(a, b, f);
}
}  // namespace tween_detail

template <class V>
class TweenValue : public UITweener {
public:
    V from{};
    V to{};

    virtual V value() = 0;
    virtual void SetValue(const V& value) = 0;

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { SetValue(from); }
    void SetCurrentValueToEnd() { SetValue(to); }

    void OnUpdate(float factor, bool) override { SetValue(tween_detail::Lerp(from, to, factor)); }

    void Serialize(engine::Fields& f) override {
        UITweener::Serialize(f);
        f("from", from);
        f("to", to);
    }

protected:
    // Begin<T>, then from the current value to `end`; a duration of 0 or less shows the end at once.
    template <class T>
    static T* BeginTo(engine::GameObject* target, float duration, const V& end) {
        T* comp = UITweener::Prepare<T>(target, duration);
        if (!comp) return nullptr;
        comp->from = comp->value();
        comp->to = end;
        comp->EndAtOnceIfInstant(duration);
        return comp;
    }
};
