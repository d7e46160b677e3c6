/*
 * Maps a progress value from 0 to 1 onto an easing curve. Evaluate cleans and clamps the input
 * once, then picks a formula by type; the helpers rely on that range. In-out curves run an in
 * shape over the first half and an out shape over the second, each at half height. The back,
 * elastic and spring curves leave the 0 to 1 range on the way, so callers must accept such
 * results.
 */
#include <algorithm>
#include <cmath>

#include "foundation/ui/tweeners/EaseType.h"

#include "engine/tween/Ease.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
// A quarter period puts the sine at -1 where the shifted time is 0, which makes the elastic halves
// meet at 0.5.
constexpr float kElasticShift = kElasticPeriod / 4;  // 0.075 with amplitude 1

// The bounce is the tween library's own curve.
float OutBounce(float t) { return engine::Easing::OutBounce(t); }
// The out curve turned half round: time and result are both counted from the other end.
float InBounce(float t) { return 1 - OutBounce(1 - t); }

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
// Polynomial in, out and in-out of degree n.
float In(float t, int n) { return Pow(t, n); }
float Out(float t, int n) { return 1 - Pow(1 - t, n); }
// For n = 2, t = 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float InOut(float t, int n) {
    return t < 0.5f ? Pow(2 * t, n) / 2 : 1 - Pow(2 - 2 * t, n) / 2;
}

float Spring(float t) {
    return (t + std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f)) * (1 + 1.2f * (1 - t));
}

float InElastic(float t) {
    // The formula leaves a remainder of about 0.0005 at t = 0, so the ends are returned exactly.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    t -= 1;
    return -(std::pow(2.0f, 10 * t) * std::sin((t - kElasticShift) * (2 * kPi) / kElasticPeriod));
}
float OutElastic(float t) {
    if (t <= 0) return 0;
    // Here it is the far end that would miss, by about 0.0005 above 1.
    if (t >= 1) return 1;
    return std::pow(2.0f, -10 * t) * std::sin((t - kElasticShift) * (2 * kPi) / kElasticPeriod) + 1;
}
float InOutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Maps 0..1 to -1..1, so the sign tells which half is running.
    t = t * 2 - 1;
    if (t < 0) return -0.5f * (std::pow(2.0f, 10 * t) * std::sin((t - kElasticShift) * (2 * kPi) / kElasticPeriod));
    return std::pow(2.0f, -10 * t) * std::sin((t - kElasticShift) * (2 * kPi) / kElasticPeriod) * 0.5f + 1;
}

// Negative while t is below s / (s + 1), about 0.63 for kBack: t = 0.5 gives about -0.088.
float InBack(float t, float s) { return t * t * ((s + 1) * t - s); }
float OutBack(float t, float s) {
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
float InOutBack(float t) {
    // Each half is drawn at half height, which would halve the overshoot; the factor 1.525 brings
    // it back to about 0.1.
    const float s = kBack * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

}  // namespace

float EaseCurves::Evaluate(EaseType ease, float t) {
    // NaN is replaced first because clamp would let it through. Outside 0..1 the circular curves
    // would take the root of a negative number.
    t = std::clamp(std::isnan(t) ? 0.0f : t, 0.0f, 1.0f);
    switch (ease) {
        case EaseType::easeInQuad: return In(t, 2);
        case EaseType::easeOutQuad: return Out(t, 2);
        case EaseType::easeInOutQuad: return InOut(t, 2);
        case EaseType::easeInCubic: return In(t, 3);
        case EaseType::easeOutCubic: return Out(t, 3);
        case EaseType::easeInOutCubic: return InOut(t, 3);
        case EaseType::easeInQuart: return In(t, 4);
        case EaseType::easeOutQuart: return Out(t, 4);
        case EaseType::easeInOutQuart: return InOut(t, 4);
        case EaseType::easeInQuint: return In(t, 5);
        case EaseType::easeOutQuint: return Out(t, 5);
        case EaseType::easeInOutQuint: return InOut(t, 5);
        case EaseType::easeInSine: return 1 - std::cos(t * kPi / 2);
        case EaseType::easeOutSine: return std::sin(t * kPi / 2);
        case EaseType::easeInOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case EaseType::easeInExpo: return std::pow(2.0f, 10 * (t - 1));
        case EaseType::easeOutExpo: return 1 - std::pow(2.0f, -10 * t);
        case EaseType::easeInOutExpo:
            // Doubling gives each half its own unit of time: t = 0.25 becomes 0.5 and yields 0.5 *
            // 2^-5, about 0.016.
            t *= 2;
            if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
        case EaseType::easeInCirc: return 1 - std::sqrt(1 - t * t);
        case EaseType::easeOutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case EaseType::easeInOutCirc:
            t *= 2;
            if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
            // Counts the second half from -1 up to 0: t = 0.75 becomes -0.5 and yields about 0.93.
            t -= 2;
            return 0.5f * (std::sqrt(std::max(0.0f, 1 - t * t)) + 1);
        case EaseType::spring: return Spring(t);
        case EaseType::easeInBounce: return InBounce(t);
        case EaseType::easeOutBounce: return OutBounce(t);
        case EaseType::easeInOutBounce:
            return t < 0.5f ? InBounce(t * 2) * 0.5f : OutBounce(t * 2 - 1) * 0.5f + 0.5f;
        case EaseType::easeInBack: return InBack(t, kBack);
        case EaseType::easeOutBack: return OutBack(t, kBack);
        case EaseType::easeInOutBack: return InOutBack(t);
        case EaseType::easeInElastic: return InElastic(t);
        case EaseType::easeOutElastic: return OutElastic(t);
        case EaseType::easeInOutElastic: return InOutElastic(t);
        case EaseType::linear:
        // Has no curve of its own here and gives t unchanged, as does a value outside the enum.
        case EaseType::punch:
        default: return t;
    }
}
