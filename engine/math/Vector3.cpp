/*
 * Supplies the 3D vector constants and the operations that need square roots, trigonometry or
 * formatting. Normalized returns exact zero for very short vectors, a result the quaternion
 * builders test for. ProjectOnPlane is what Project leaves over, so the two parts add up to the
 * input, apart from rounding.
 */
#include "engine/math/Vector3.h"

#include <cmath>
#include <cstdio>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

const Vector3 Vector3::zero{0, 0, 0};
const Vector3 Vector3::one{1, 1, 1};
const Vector3 Vector3::up{0, 1, 0};
const Vector3 Vector3::down{0, -1, 0};
const Vector3 Vector3::left{-1, 0, 0};
const Vector3 Vector3::right{1, 0, 0};
const Vector3 Vector3::forward{0, 0, 1};
const Vector3 Vector3::back{0, 0, -1};

// Keeps y as y: a 2D point lands in the x-y plane, not on the ground plane x-z.
Vector3::Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const {
    float m = Magnitude();
    if (m > 1e-5f) return *this / m;
    return zero;
}

std::string Vector3::ToString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
    return buf;
}

// Swapping a and b negates the result. Right x up is (0, 0, 1), forward.
Vector3 Vector3::Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float distance = delta.Magnitude();
    // Returning target itself lets callers compare for arrival and avoids dividing by a zero
    // distance. A negative step moves away instead.
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) return target;
    return current + delta / distance * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // atan2 of |cross| and dot, in double: acos of a rounded cosine loses small angles entirely.
    double ax = from.x, ay = from.y, az = from.z, bx = to.x, by = to.y, bz = to.z;
    double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    double cross = std::sqrt(cx * cx + cy * cy + cz * cz);
    double dot = ax * bx + ay * by + az * bz;
    if (cross == 0.0 && dot == 0.0) return 0.0f;  // a zero vector has no direction
    // cross is |from||to|sin and dot is |from||to|cos, so the lengths cancel. Since cross is not
    // negative, the result stays within 0..180.
    return static_cast<float>(std::atan2(cross, dot) * 180.0 / 3.14159265358979323846);
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    float sqr = v.SqrMagnitude();
    // Comparing squares spares the square root for vectors already short enough, and a zero vector
    // never reaches the division. (3, 4, 0) limited to 2.5 becomes (1.5, 2, 0).
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sqr = onNormal.SqrMagnitude();
    // Epsilon is the smallest positive float, so only a squared length of exactly 0 is caught
    // here.
    if (sqr < Mathf::Epsilon) return zero;
    // Dividing by the squared length makes a unit normal unnecessary: (3, 4, 0) onto (2, 0, 0) is
    // (2, 0, 0) * 6 / 4 = (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

// A zero normal projects to zero, so v comes back unchanged.
Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

bool operator==(const Vector3& a, const Vector3& b) { return (a - b).SqrMagnitude() < 1e-10f; }

}  // namespace engine
