/*
 * Supplies the 2D vector constants and the operations that need square roots, trigonometry or
 * formatting. Lengths go through SqrMagnitude, the clamped Lerp forwards to the unclamped one, and
 * SignedAngle adds a sign to Angle.
 */
#include "engine/math/Vector2.h"

#include <cmath>
#include <cstdio>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

const Vector2 Vector2::zero{0, 0};
const Vector2 Vector2::one{1, 1};
const Vector2 Vector2::up{0, 1};
const Vector2 Vector2::down{0, -1};
const Vector2 Vector2::left{-1, 0};
const Vector2 Vector2::right{1, 0};

Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector2 Vector2::Normalized() const {
    float m = Magnitude();
    // Below this length the direction is mostly noise, so callers get zero and no division by a
    // tiny number.
    if (m > 1e-5f) return *this / m;
    return zero;
}

std::string Vector2::ToString() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", x, y);
    return buf;
}

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 delta = target - current;
    float distance = delta.Magnitude();
    // The zero-distance test prevents 0 / 0 below. A negative step skips the arrival test and
    // moves away from target. From (0, 0) to (3, 4) with step 1 the result is (0.6, 0.8).
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) return target;
    return current + delta / distance * maxDistanceDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    // atan2 of |cross| and dot, in double: acos of a rounded cosine loses small angles entirely.
    double cross = std::fabs(double(from.x) * to.y - double(from.y) * to.x);
    double dot = double(from.x) * to.x + double(from.y) * to.y;
    if (cross == 0.0 && dot == 0.0) return 0.0f;
    // Both arguments carry the product of the two lengths, which cancels in atan2, so the inputs
    // need no normalising.
    return static_cast<float>(std::atan2(cross, dot) * 180.0 / 3.14159265358979323846);
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    float angle = Angle(from, to);
    // From right to up the cross product is 1, giving +90; from up to right it is -1, giving -90.
    // Exactly opposite vectors have 0 and stay at +180.
    return from.x * to.y - from.y * to.x < 0.0f ? -angle : angle;
}

// Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
Vector2 Vector2::Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }

Vector2 Vector2::Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

// Compares the squared distance with 1e-5 squared. Not transitive: a chain of close points can end
// in unequal ones.
bool operator==(const Vector2& a, const Vector2& b) { return (a - b).SqrMagnitude() < 1e-10f; }

}  // namespace engine
