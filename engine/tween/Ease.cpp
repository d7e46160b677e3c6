/*
 * Computes eased fractions with a switch over closed-form curves and keeps no state between calls.
 * Evaluate first replaces an unusable t or period, so the elastic helpers can divide by the period
 * and the circular cases never take the root of a negative number. One parameter serves two
 * families: the back cases use the resolved s, while the elastic helpers receive the raw overshoot
 * and read it as an amplitude. The bounce cases are OutBounce itself, mirrored or squeezed into
 * half the range.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

float InElastic(float t, float amplitude, float period) {
    // The ends are pinned because the envelope never reaches zero: at t = 0 it is still 2^-10,
    // about 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // asin accepts at most 1, so smaller amplitudes, the -1 default included, become 1.
    float a = amplitude < 1 ? 1 : amplitude;
    // This phase shift makes the curve land on 1 at t = 1. With amplitude 1 and period 0.3 it is
    // 0.3 / 4 = 0.075.
    float s = period / kTwoPi * std::asin(1 / a);
    t -= 1;
    return -(a * std::exp2(10 * t) * std::sin((t - s) * kTwoPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float a = amplitude < 1 ? 1 : amplitude;
    float s = period / kTwoPi * std::asin(1 / a);
    return a * std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
}

float InOutElastic(float t, float amplitude, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float a = amplitude < 1 ? 1 : amplitude;
    float s = period / kTwoPi * std::asin(1 / a);
    // Time now runs from -1 to 1, and both formulas below give 0.5 where they meet at 0.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * (a * std::exp2(10 * t) * std::sin((t - s) * kTwoPi / period));
    return a * std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / period) * 0.5f + 1;
}

}  // namespace

// Four arcs that meet at height 1. Since 7.5625 is 2.75 squared, the first reaches 1 at t = 1 /
// 2.75, and the second gives 0.25 + 0.75 = 1 at both of its edges. t is not clamped here.
float Easing::OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float Easing::Evaluate(Ease ease, float t, float overshoot, float period) {
    if (!(t > 0)) t = 0;  // NaN as well
    if (t > 1) t = 1;
    if (!(period > 0)) period = kDefaultPeriod;
    const float s = overshoot < 0 ? kBackOvershoot : overshoot;
    switch (ease) {
        case Ease::Linear:
        case Ease::Custom:
            return t;
        case Ease::InSine:
            return t >= 1 ? 1 : 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2 * t * t;
            t = t * 2 - 1;
            return -0.5f * (t * (t - 2) - 1);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1;
            return t * t * t + 1;
        case Ease::InOutCubic:
            if (t < 0.5f) return 4 * t * t * t;
            // The second half runs from -1 to 0, so the halves join: at t = 0.5 this gives 0.5 *
            // (-1 + 2) = 0.5.
            t = t * 2 - 2;
            return 0.5f * (t * t * t + 2);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1;
            return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            if (t < 0.5f) return 8 * t * t * t * t;
            t = t * 2 - 2;
            return -0.5f * (t * t * t * t - 2);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1;
            return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            if (t < 0.5f) return 16 * t * t * t * t * t;
            t = t * 2 - 2;
            return 0.5f * (t * t * t * t * t + 2);
        case Ease::InExpo:
            // The formula alone would give about 0.001 at t = 0, hence the exact 0.
            return t <= 0 ? 0 : std::exp2(10 * (t - 1));
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            if (t < 0.5f) return 0.5f * std::exp2(10 * (t * 2 - 1));
            return 0.5f * (2 - std::exp2(-10 * (t * 2 - 1)));
        case Ease::InCirc:
            return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc:
            t -= 1;
            return std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            if (t < 0.5f) {
                t *= 2;
                return -0.5f * (std::sqrt(1 - t * t) - 1);
            }
            t = t * 2 - 2;
            return 0.5f * (std::sqrt(1 - t * t) + 1);
        case Ease::InBack:
            // Dips below 0 first: with s = 1.70158, t = 0.5 gives about -0.088, so results may
            // leave 0..1.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            t -= 1;
            return t * t * ((s + 1) * t + s) + 1;
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            t *= 2;
            if (t < 1) return 0.5f * (t * t * ((s2 + 1) * t - s2));
            t -= 2;
            return 0.5f * (t * t * ((s2 + 1) * t + s2) + 2);
        }
        case Ease::InElastic:
            return InElastic(t, overshoot, period);
        case Ease::OutElastic:
            return OutElastic(t, overshoot, period);
        case Ease::InOutElastic:
            return InOutElastic(t, overshoot, period);
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return (1 - OutBounce(1 - t * 2)) * 0.5f;
            return OutBounce(t * 2 - 1) * 0.5f + 0.5f;
    }
    return t;
}

}  // namespace engine
