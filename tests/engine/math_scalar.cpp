/*
 * Checks the small value types and scalar helpers: wrapping and interpolation, smoothing, float
 * comparison, vectors, colours and rectangles. Most checks sit at the edges, such as zero lengths,
 * equal ends, reversed ranges and malformed text, where a plain formula would divide by zero or
 * leave its range. The tests share no state, and tables carry a label or their input text so that
 * a failure names its row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

using engine::Color;
using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

TEST(Mathf, WrappingTable) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    // PingPong(4, 3) goes up to 3 and one back, giving 2. DeltaAngle takes the short way round, so
    // 350 to 10 is +20 and the reverse -20. LerpAngle adds half of that to the start, 350 + 10 =
    // 360, and does not wrap the result. ClampAngle wraps first and clamps afterwards: -370
    // becomes -10, which is in range.
    const Case cases[] = {
        {"Repeat(-1, 3)", Mathf::Repeat(-1, 3), 2},
        {"Repeat(7.5, 2.5)", Mathf::Repeat(7.5f, 2.5f), 0},
        {"Repeat(-1e-9, 360)", Mathf::Repeat(-1e-9f, 360), 0},
        {"Repeat(x, 0)", Mathf::Repeat(5, 0), 0},
        {"PingPong(4, 3)", Mathf::PingPong(4, 3), 2},
        {"PingPong(-1, 3)", Mathf::PingPong(-1, 3), 1},
        {"PingPong(6, 3)", Mathf::PingPong(6, 3), 0},
        {"PingPong(1.25, 1)", Mathf::PingPong(1.25f, 1), 0.75f},
        {"DeltaAngle(350, 10)", Mathf::DeltaAngle(350, 10), 20},
        {"DeltaAngle(10, 350)", Mathf::DeltaAngle(10, 350), -20},
        {"DeltaAngle(0, 180)", Mathf::DeltaAngle(0, 180), 180},
        {"DeltaAngle(0, 1080 + 90)", Mathf::DeltaAngle(0, 1170), 90},
        {"LerpAngle(350, 10, 0.5)", Mathf::LerpAngle(350, 10, 0.5f), 360},
        {"ClampAngle(-370, -60, 60)", Mathf::ClampAngle(-370, -60, 60), -10},
        {"ClampAngle(400, -60, 60)", Mathf::ClampAngle(400, -60, 60), 40},
        {"ClampAngle(-80, -60, 60)", Mathf::ClampAngle(-80, -60, 60), -60},
        {"Lerp clamps above", Mathf::Lerp(2, 4, 1.5f), 4},
        {"Lerp clamps below", Mathf::Lerp(2, 4, -1), 2},
        {"LerpUnclamped extrapolates", Mathf::LerpUnclamped(2, 4, 1.5f), 5},
        {"InverseLerp of equal ends", Mathf::InverseLerp(3, 3, 7), 0},
        {"InverseLerp clamps", Mathf::InverseLerp(0, 10, 15), 1},
        {"InverseLerp reversed", Mathf::InverseLerp(10, 0, 2.5f), 0.75f},
        {"MoveTowards stops at target", Mathf::MoveTowards(1, 1.5f, 2), 1.5f},
        {"MoveTowards steps down", Mathf::MoveTowards(5, 0, 2), 3},
        {"MoveTowardsAngle wraps", Mathf::MoveTowardsAngle(350, 10, 5), 355},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.what;
}

TEST(Mathf, SmoothDampArrivesWithoutOvershootOrNaN) {
    float velocity = 0, value = 0;
    for (int i = 0; i < 300; ++i) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
        // Checked on each step, since an overshoot that settles again would not show in the final
        // value.
        ASSERT_LE(value, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // maxSpeed caps the step.
    velocity = 0;
    float capped = 0;
    // Sixty steps of 1/60 s at a top speed of 5 can cover at most 5 units, however far away the
    // target is.
    for (int i = 0; i < 60; ++i) capped = Mathf::SmoothDamp(capped, 100, velocity, 0.1f, 5, 1.0f / 60);
    EXPECT_LE(capped, 5.0f + 1e-3f);

    // A zero frame (time scale 0) and a zero smooth time leave no NaN behind.
    velocity = 3;
    EXPECT_EQ(Mathf::SmoothDamp(2, 8, velocity, 0.3f, Mathf::Infinity, 0), 2.0f);
    EXPECT_FALSE(std::isnan(velocity));
    velocity = 0;
    float snapped = Mathf::SmoothDamp(2, 8, velocity, 0, Mathf::Infinity, 1.0f / 60);
    EXPECT_FALSE(std::isnan(snapped) || std::isnan(velocity));
    EXPECT_LE(snapped, 8.0f);
}

TEST(Mathf, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the values: 0.5 passes at a million, while 0.001 is too much next
    // to 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // Near zero the tolerance is tiny, so even a millionth counts as different.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
}

TEST(Vector, MoveTowardsAngleAndNormalizeEdges) {
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 10), Vector3(3, 4, 0));
    // The target is 5 away, so a step of 2.5 covers half of it. The step of 10 above would pass
    // the target and stops on it.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f), Vector3(1.5f, 2, 0));
    EXPECT_EQ(Vector3::zero.Normalized(), Vector3::zero);
    // A zero vector has no direction; the angle is defined as 0 instead of NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-1, 0, 0}), 180.0f, 1e-4f);
    // The true angle is about 0.0001 radians, or 0.0057 degrees. Rounding can push the cosine just
    // above 1, where acos gives NaN.
    EXPECT_NEAR(Vector3::Angle({1, 1e-4f, 0}, {1, 0, 0}), 0.0057f, 1e-3f);  // no acos of 1.0000001
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    // Counter-clockwise is positive, so swapping the arguments flips the sign.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
}

TEST(Color, HexParsing) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // The leading # is optional, a missing alpha means opaque, and three digits are a short form.
    // Other lengths and non-hex digits give no colour. Alpha 80 is 128 in decimal, hence 128 /
    // 255.
    const Case cases[] = {
        {"#FF000080", Color(1, 0, 0, 128 / 255.0f)},
        {"#00ff00", Color(0, 1, 0, 1)},
        {"336699CC", Color::FromBytes(0x33, 0x66, 0x99, 0xCC)},
        {"#fff", Color(1, 1, 1, 1)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#12345", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#FF0000801", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = Color::FromHex(c.text);
        // Must stop here on a mismatch, because the comparison below dereferences both optionals.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(*parsed, *c.expected);
            EXPECT_EQ(Color::FromHex(parsed->ToHex()), parsed);
        }
    }
    // Channels are clamped before conversion: 2 becomes FF and -1 becomes 00. Half is 127.5, which
    // rounds up to 128, or 80 in hex.
    EXPECT_EQ(Color(2, -1, 0.5f, 1).ToHex(), "#FF0080FF");
}

TEST(Rect, ContainsIsHalfOpenAndHandlesNegativeSize) {
    // Position and size, so it covers x from 10 to 40 and y from 20 to 60. The lower edges belong
    // to it and x = 40 does not.
    engine::Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
    // The same area described from the opposite corner: 40 - 30 = 10 and 60 - 40 = 20.
    engine::Rect flipped{40, 60, -30, -40};
    EXPECT_TRUE(flipped.Contains({25, 40}));
    EXPECT_TRUE(r.Overlaps({35, 55, 10, 10}));
    EXPECT_FALSE(r.Overlaps({40, 20, 5, 5}));  // touching edges only
}
