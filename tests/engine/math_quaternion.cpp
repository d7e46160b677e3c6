#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString() << " vs " << expected.ToString();
}

// Angles compared on the circle, so 359.9999 and 0 agree.
void ExpectSameAngles(const Vector3& actual, const Vector3& expected) {
    for (int i = 0; i < 3; ++i) {
        float d = std::fmod(std::fabs(actual[i] - expected[i]), 360.0f);
        EXPECT_LT(std::min(d, 360.0f - d), 0.01f) << "axis " << i << ": " << actual.ToString() << " vs "
                                                  << expected.ToString();
        EXPECT_GE(actual[i], 0.0f);
        EXPECT_LT(actual[i], 360.0f);
    }
}

}  // namespace

// Euler angles in, the same rotation and canonical angles in [0, 360) back out.
TEST(QuaternionEuler, RoundTripTable) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 0, 0}, {30, 0, 0}},
        {{0, 45, 0}, {0, 45, 0}},
        {{0, 0, 60}, {0, 0, 60}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{35, -130, 0}, {35, 230, 0}},
        {{80, 200, 300}, {80, 200, 300}},
        {{300, 10, 170}, {300, 10, 170}},
        {{89, 15, 25}, {89, 15, 25}},
        {{720, 370, -350}, {0, 10, 10}},
        // Pitch past 90 comes back as the same rotation with pitch in range and yaw/roll flipped.
        {{180, 0, 0}, {0, 180, 180}},
        {{120, 30, 40}, {60, 210, 220}},
        // Straight down or up: roll folds into yaw.
        {{90, 30, 40}, {90, 350, 0}},
        {{-90, 30, 40}, {270, 70, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.ToString());
        Quaternion q = Quaternion::Euler(c.in);
        Vector3 back = q.EulerAngles();
        ExpectSameAngles(back, c.out);
        EXPECT_TRUE(Quaternion::Euler(back) == q) << Quaternion::Euler(back).ToString() << " vs " << q.ToString();
    }
}

// Roll first, then pitch, then yaw, in the left-handed frame (+x right, +y up, +z forward).
TEST(QuaternionEuler, ComposesYawPitchRoll) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);

    const Vector3 angles{25, 140, -65};
    const Vector3 v{0.3f, -1.2f, 2.5f};
    Vector3 stepwise = Quaternion::AngleAxis(angles.y, Vector3::up) *
                       (Quaternion::AngleAxis(angles.x, Vector3::right) * (Quaternion::AngleAxis(angles.z, Vector3::forward) * v));
    ExpectNear(Quaternion::Euler(angles) * v, stepwise);
}

TEST(Quaternion, InverseAngleAndComposition) {
    Quaternion a = Quaternion::Euler(10, 70, -20), b = Quaternion::Euler(-40, 5, 90);
    EXPECT_TRUE(Quaternion::Inverse(a) * a == Quaternion::identity);
    Vector3 v{1, 2, 3};
    ExpectNear((a * b) * v, a * (b * v));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // q and -q are one rotation: the angle between them is 0, not 360.
    Quaternion negated{-a.x, -a.y, -a.z, -a.w};
    EXPECT_NEAR(Quaternion::Angle(a, negated), 0.0f, 1e-3f);
}

TEST(Quaternion, SlerpAndLerpTakeTheShortArcAndClamp) {
    Quaternion from = Quaternion::identity, to = Quaternion::Euler(0, 90, 0);
    Quaternion negatedTo{-to.x, -to.y, -to.z, -to.w};
    for (auto* interpolate : {&Quaternion::Slerp, &Quaternion::Lerp}) {
        EXPECT_TRUE(interpolate(from, to, 0.5f) == Quaternion::Euler(0, 45, 0));
        EXPECT_TRUE(interpolate(from, negatedTo, 0.5f) == Quaternion::Euler(0, 45, 0));
        EXPECT_TRUE(interpolate(from, to, 2.0f) == to);
        EXPECT_TRUE(interpolate(from, to, -1.0f) == from);
    }
    // Slerp turns at a constant rate; the angle after a quarter is a quarter of the way.
    Quaternion far = Quaternion::Euler(0, 160, 0);
    EXPECT_NEAR(Quaternion::Angle(from, Quaternion::Slerp(from, far, 0.25f)), 40.0f, 1e-2f);
}

TEST(Quaternion, LookRotation) {
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {-4, -1, 0.5f}, {0, 1, 0}, {0, -3, 0}};
    for (const auto& d : directions) {
        SCOPED_TRACE(d.ToString());
        Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward, d.Normalized());
        Vector3 up = q * Vector3::up;
        EXPECT_NEAR(Vector3::Dot(up, d.Normalized()), 0.0f, 1e-4f);
        EXPECT_FALSE(std::isnan(up.x) || std::isnan(up.y) || std::isnan(up.z));
        // The up is the one closest to world up: never upside down for a direction off the vertical.
        if (std::fabs(d.Normalized().y) < 0.99f) {
            EXPECT_GT(up.y, 0.0f);
        }
    }
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::forward) == Quaternion::identity);
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero) == Quaternion::identity);
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::right) == Quaternion::Euler(0, 90, 0));
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoAnother) {
    const std::pair<Vector3, Vector3> pairs[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}, {-2, 0.5f, 1}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}}};
    for (const auto& [from, to] : pairs) {
        SCOPED_TRACE(from.ToString() + " -> " + to.ToString());
        ExpectNear(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized());
    }
}
