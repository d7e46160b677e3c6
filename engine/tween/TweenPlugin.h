#pragma once
// How a tweener reaches its value: a plugin reads the start at the tween's first step and writes the
// value for an eased fraction. Tweens::To builds one from a getter and a setter; the shortcuts build
// their own.
#include <cmath>
#include <functional>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;
    // Fixes the start and end values from the target's current value: normally the start is the
    // current value and the end the given one; `from` swaps the two; `relative` makes the given
    // value an offset from the current one.
    virtual void Setup(bool from, bool relative) = 0;
    // Writes the value at eased fraction `e` (0 start, 1 end; may leave 0..1 for back and elastic).
    virtual void Apply(float e) = 0;
};

namespace detail {

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline double LerpValue(double a, double b, float t) { return a + (b - a) * t; }
inline int LerpValue(int a, int b, float t) { return static_cast<int>(std::lround(a + double(b - a) * t)); }
inline Vector2 LerpValue(const Vector2& a, const Vector2& b, float t) { return Vector2::LerpUnclamped(a, b, t); }
inline Vector3 LerpValue(const Vector3& a, const Vector3& b, float t) { return Vector3::LerpUnclamped(a, b, t); }
inline Color LerpValue(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }

// A value that interpolates linearly between start and end.
template <class T>
class LerpPlugin final : public TweenPlugin {
public:
    LerpPlugin(std::function<T()> getter, std::function<void(const T&)> setter, T given)
        : getter_(std::move(getter)), setter_(std::move(setter)), given_(std::move(given)) {}

    void Setup(bool from, bool relative) override {
        T current = getter_ ? getter_() : T{};
        T other = relative ? T(current + given_) : given_;
        start_ = from ? other : current;
        end_ = from ? current : other;
    }
    void Apply(float e) override {
        if (setter_) setter_(LerpValue(start_, end_, e));
    }

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T given_;
    T start_{};
    T end_{};
};

}  // namespace detail
}  // namespace engine
