#pragma once
// A rotation as a unit quaternion. Euler angles are in degrees and compose as yaw (about y) *
// pitch (about x) * roll (about z): a vector is rolled first, then pitched, then yawed.
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    static Quaternion Euler(float pitchX, float yawY, float rollZ);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles of this rotation, each in [0, 360). At pitch +-90 the roll is folded into
    // the yaw (roll reads 0).
    Vector3 EulerAngles() const;

    // Rotation of `degrees` about `axis` (normalised here; a zero axis gives the identity).
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // The rotation whose forward (+z) points along `forward` and whose up is as close to `upwards`
    // as it can be. A zero forward gives the identity; a forward along `upwards` picks another up.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    // The rotation that turns `from` onto `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The angle in degrees between two rotations, 0..180.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Normalize(const Quaternion& q);
    // Normalised linear interpolation along the shorter arc; t is clamped to 0..1.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Spherical interpolation along the shorter arc; t is clamped to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns `from` towards `to` by at most maxDegreesDelta.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    Quaternion Normalized() const { return Normalize(*this); }
    std::string ToString() const;
};

// Composition: (a * b) applied to v is a applied to (b applied to v).
Quaternion operator*(const Quaternion& a, const Quaternion& b);
Vector3 operator*(const Quaternion& q, const Vector3& v);
inline Quaternion& operator*=(Quaternion& a, const Quaternion& b) { return a = a * b; }
// The same rotation: q and -q are equal.
bool operator==(const Quaternion& a, const Quaternion& b);
inline bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace engine
