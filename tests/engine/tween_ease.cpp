// Easing equations at spot values, and keyframe curves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// One row of the table: an ease, a fraction of its run and the eased result. The result may leave
// 0..1: InBack at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975.
struct EaseSpot {
    Ease ease;
    float t;
    float expected;
};

// Hand-worked values of the equations (overshoot 1.70158, elastic period 0.3).
const EaseSpot kSpots[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.5f, 0.5f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.06698730f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.25f, 0.8174097f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::OutElastic, 0.25f, 0.9116117f},
    {Ease::InElastic, 0.75f, 0.0883883f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.25f, 0.47265625f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.8f, 0.94f},
    {Ease::OutBounce, 0.95f, 0.98453125f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::InOutBounce, 0.75f, 0.8828125f},
};

// The Out forms mirror the In forms: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. The InOut forms
// run In at double speed and half height first, so InOutQuad at 0.25 is 0.5 * 0.5 / 2 = 0.125.
// InOutBack differs, as its overshoot is widened by 1.525 to about 2.595.
TEST(TweenEase, SpotValues) {
    for (const EaseSpot& spot : kSpots) {
        EXPECT_NEAR(Easing::Evaluate(spot.ease, spot.t), spot.expected, 1e-5f)
            << "ease " << int(spot.ease) << " at " << spot.t;
    }
}

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enumerators by number, so the values from Linear to Custom have to stay
    // contiguous. Custom is included and has to keep the end points even with no curve given.
    for (int e = int(Ease::Linear); e <= int(Ease::Custom); ++e) {
        const Ease ease = Ease(e);
        // The bare exponential 2^(10 * (t - 1)) gives about 0.00098 at 0, far outside this
        // tolerance, so InExpo cannot rely on it there.
        EXPECT_NEAR(Easing::Evaluate(ease, 0), 0, 1e-6f) << e;
        EXPECT_NEAR(Easing::Evaluate(ease, 1), 1, 1e-6f) << e;
        // Outside 0..1 (and NaN) the fraction is clamped.
        EXPECT_NEAR(Easing::Evaluate(ease, -3), 0, 1e-6f) << e;
        EXPECT_NEAR(Easing::Evaluate(ease, 7), 1, 1e-6f) << e;
        // NaN fails each ordered comparison, so a clamp that tests just for below 0 and above 1
        // would let it through.
        EXPECT_NEAR(Easing::Evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0, 1e-6f) << e;
    }
}

// The third argument is the overshoot and the fourth the period, so the elastic calls pass 1 as a
// filler to reach the period.
TEST(TweenEase, OvershootAndPeriod) {
    // A zero overshoot makes the back ease a plain cubic.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0), Easing::Evaluate(Ease::OutCubic, 0.5f), 1e-6f);
    // A longer period swings more slowly: at 0.25 the default has passed its first crest, 1.2 not.
    EXPECT_NE(Easing::Evaluate(Ease::OutElastic, 0.25f, 1, 1.2f), Easing::Evaluate(Ease::OutElastic, 0.25f));
    // A period of 0 or less falls back to the default rather than dividing by zero.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.25f, 1, 0), 0.9116117f, 1e-5f);
}

struct CurveSpot {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

// The last two Keyframe arguments are the slopes coming into and going out of the key. A segment
// uses the out slope of its left key and the in slope of its right key.
TEST(TweenCurve, Evaluate) {
    // Slopes 1 at both inner ends: the straight line 0..1.
    const AnimationCurve straight{Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, 0)};
    // Zero slopes at both ends give 3t^2 - 2t^3, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
    const AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // A span of 2 scales the slopes by the span: a slope of 5 over 2 s reaches 10.
    const AnimationCurve wide{Keyframe(0, 0, 0, 5), Keyframe(2, 10, 5, 0)};
    const AnimationCurve three{Keyframe(1, 5), Keyframe(0, 0), Keyframe(2, 0)};  // added out of order
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite slope marks a step. Put into the cubic it would give infinity or NaN, so the
    // segment has to be handled apart and hold 2.
    const AnimationCurve stepped{Keyframe(0, 2, 0, inf), Keyframe(1, 8, 0, 0)};
    // The linear helper takes time, value, time, value: 2.5 lies three quarters of the way from 1
    // to 3, hence 10 + 0.75 * 10 = 17.5.
    const CurveSpot spots[] = {
        {"straight middle", straight, 0.5f, 0.5f},
        {"straight quarter", straight, 0.25f, 0.25f},
        {"flat ends quarter (smoothstep)", flat, 0.25f, 0.15625f},
        {"flat ends middle", flat, 0.5f, 0.5f},
        {"clamped before the first key", flat, -1, 0},
        {"clamped after the last key", flat, 2, 1},
        {"wide span middle", wide, 1, 5},
        {"wide span quarter", wide, 0.5f, 2.5f},
        {"sorted keys, second segment", three, 1.5f, 2.5f},
        {"sorted keys, on a key", three, 1, 5},
        {"step holds until the next key", stepped, 0.99f, 2},
        {"step reaches the next key", stepped, 1, 8},
        {"linear helper", AnimationCurve::Linear(1, 10, 3, 20), 2.5f, 17.5f},
        {"single key", AnimationCurve{Keyframe(3, 4)}, 100, 4},
        {"no keys", AnimationCurve(), 0.5f, 0},
    };
    for (const CurveSpot& spot : spots) {
        EXPECT_NEAR(spot.curve.Evaluate(spot.time), spot.expected, 1e-5f) << spot.what;
    }
}

TEST(TweenCurve, KeysStaySortedAndUnique) {
    AnimationCurve curve;
    curve.AddKey(2, 1);
    curve.AddKey(0, 0);
    // AddKey returns the index after sorting, here between the keys at 0 and 2.
    EXPECT_EQ(curve.AddKey(1, 3), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(1, 4)), 1);  // same time: replaced
    // NaN has no place in a sorted order, so the key is refused and -1 returned.
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 9), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[1].value, 4);
    EXPECT_EQ(curve.startTime(), 0);
    EXPECT_EQ(curve.endTime(), 2);
    curve.RemoveKey(5);  // out of range: ignored
    // The argument is an index, not a time.
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);
    // The first key is now the one at time 1 with value 4, and time 0 is clamped to it.
    EXPECT_NEAR(curve.Evaluate(0), 4, 1e-6f);
}

}  // namespace
