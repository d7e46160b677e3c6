/*
 * Builds, combines and reads rotations held as four floats. The builders turn angles, axes or
 * directions into unit quaternions, and a zero axis or direction falls back to identity. Since q
 * and -q are one rotation, interpolation flips an input by the sign of the dot product, while
 * angle and equality take its absolute value. RotateTowards measures with Angle, then hands a
 * fraction to SlerpUnclamped. The two products leave their result unnormalised.
 */
#include "engine/math/Quaternion.h"

#include <cmath>
#include <cstdio>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg2Rad = kPi / 180.0;
constexpr double kRad2Deg = 180.0 / kPi;

// Degrees into [0, 360); a value that rounds to 360 in float reads as 0.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and needs one turn added to read 270.
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r);
    // A tiny negative such as -1e-9 becomes 359.999999999 above, which the cast rounds up to 360.
    return f >= 360.0f ? 0.0f : f;
}

// The quaternion of the rotation matrix with columns right, up and forward (orthonormal).
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    double m00 = r.x, m01 = u.x, m02 = f.x;
    double m10 = r.y, m11 = u.y, m12 = f.y;
    double m20 = r.z, m21 = u.z, m22 = f.z;
    // The trace equals 4w² - 1, so a positive one means w is large enough to divide by. Otherwise
    // the largest diagonal entry picks x, y or z to solve first, which keeps s away from zero.
    // Half a turn about y has the diagonal -1, 1, -1: s is 4, qy is 1 and the rest are 0.
    double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion::Normalize(
        {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)});
}

}  // namespace

// Constant-initialised through the constexpr constructor, so static initialisers elsewhere can
// already read it.
const Quaternion Quaternion::identity{0, 0, 0, 1};

// A quaternion holds the sine and cosine of half the turn, hence the 0.5: Euler(90, 0, 0) gives
// (0.7071, 0, 0, 0.7071).
Quaternion Quaternion::Euler(float pitchX, float yawY, float rollZ) {
    double hx = pitchX * kDeg2Rad * 0.5, hy = yawY * kDeg2Rad * 0.5, hz = rollZ * kDeg2Rad * 0.5;
    double sx = std::sin(hx), cx = std::cos(hx);
    double sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    // yaw * pitch * roll, expanded.
    double qw = cy * cx * cz + sy * sx * sz;
    double qx = cy * sx * cz + sy * cx * sz;
    double qy = sy * cx * cz - cy * sx * sz;
    double qz = cy * cx * sz - sy * sx * cz;
    return {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)};
}

Vector3 Quaternion::EulerAngles() const {
    // The matrix entries below hold only for a unit quaternion.
    Quaternion q = Normalize(*this);
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Entries of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
    double r12 = 2.0 * (qy * qz - qw * qx);  // = -sin(pitch)
    double sinPitch = -r12;
    double pitch, yaw, roll;
    // Reached about 0.06 degrees from vertical. There the entries used in the other branch shrink
    // towards zero with cos(pitch), so atan2 would read mostly rounding noise; the test also keeps
    // asin within its domain.
    if (std::fabs(sinPitch) >= 0.9999995) {
        // Looking straight up or down: yaw and roll turn about the same axis, so fold roll into yaw.
        pitch = std::copysign(kPi / 2.0, sinPitch);
        double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        double r20 = 2.0 * (qx * qz - qw * qy);
        // At pitch +90 these entries depend on yaw minus roll, at -90 on yaw plus roll: (90, 50,
        // 20) reads back as (90, 30, 0).
        yaw = std::atan2(-r20, r00);
        roll = 0.0;
    } else {
        pitch = std::asin(sinPitch);
        double r02 = 2.0 * (qx * qz + qw * qy);
        double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
        double r10 = 2.0 * (qx * qy + qw * qz);
        double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    }
    return {WrapDegrees(pitch * kRad2Deg), WrapDegrees(yaw * kRad2Deg), WrapDegrees(roll * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.Normalized();
    // Normalized returns exactly zero for an axis too short to normalise, so an exact comparison
    // is enough.
    if (n.SqrMagnitude() == 0.0f) return identity;
    double half = degrees * kDeg2Rad * 0.5;
    float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return identity;
    // In this frame up x forward is right and forward x right is up. The final up is rebuilt that
    // way, so `upwards` need not be perpendicular to forward.
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.SqrMagnitude() < 1e-12f) {
        // Forward along the up hint: any up perpendicular to forward will do; keep it stable.
        Vector3 alternative = std::fabs(f.z) < 0.9f ? Vector3::forward : Vector3::right;
        // Straight up gives forward x up = (-1, 0, 0); the flip below gives straight down the same
        // right vector.
        r = Vector3::Cross(alternative, f);
        if (f.y < 0.0f) r = -r;
    }
    r.Normalize();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return identity;
    float d = Vector3::Dot(a, b);
    if (d < -0.999999f) {
        // Opposite directions: half a turn about any axis perpendicular to them.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.SqrMagnitude() < 1e-12f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and 1 + d is 1 + cos(angle), in the ratio of sine to
    // cosine of the half angle, so normalising finishes the job. From x to y, (0, 0, 1, 1) becomes
    // (0, 0, 0.7071, 0.7071), 90 degrees about z. For opposite vectors all four parts vanish,
    // hence the branch above.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(Dot(Normalize(a), Normalize(b)));
    // Rounding can push the dot product past 1, where acos would give NaN.
    if (d >= 1.0f) return 0.0f;
    return static_cast<float>(2.0 * std::acos(double(d)) * kRad2Deg);
}

// The conjugate over the squared length, which also inverts a quaternion that is not unit: (0, 0,
// 0, 2) gives (0, 0, 0, 0.5).
Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n == 0.0f) return identity;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float n = std::sqrt(Dot(q, q));
    if (n < 1e-12f) return identity;
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Negating b when the dot product is negative keeps the blend from going the long way round.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float u = 1.0f - t, v = t * sign;
    return Normalize({a.x * u + b.x * v, a.y * u + b.y * v, a.z * u + b.z * v, a.w * u + b.w * v});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion qa = Normalize(a), qb = Normalize(b);
    double d = Dot(qa, qb);
    if (d < 0.0) {
        d = -d;
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
    }
    // This also avoids dividing by a sine near zero below. The dot product is already positive, so
    // LerpUnclamped flips nothing again.
    if (d > 0.9995) return LerpUnclamped(qa, qb, t);  // nearly equal: the chord is the arc
    double theta = std::acos(d);
    double s = std::sin(theta);
    // The weights keep the turning speed constant in t. With d = 0.5, theta is 60 degrees, and t =
    // 0.5 gives both weights 0.5 / 0.866 = 0.577.
    double u = std::sin((1.0 - t) * theta) / s, v = std::sin(t * theta) / s;
    return Normalize({static_cast<float>(qa.x * u + qb.x * v), static_cast<float>(qa.y * u + qb.y * v),
                      static_cast<float>(qa.z * u + qb.z * v), static_cast<float>(qa.w * u + qb.w * v)});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // For rotations 90 degrees apart and a limit of 30, t is 1/3. A negative limit makes t
    // negative and turns away from `to`.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::string Quaternion::ToString() const {
    char buf[112];
    std::snprintf(buf, sizeof buf, "(%.5f, %.5f, %.5f, %.5f)", x, y, z, w);
    return buf;
}

// The order matters: swapping a and b reverses the cross product terms.
Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Needs a unit q to be a pure rotation. For 90 degrees about y and v = (0, 0, 1), t is (1.414, 0,
// 0), and the sum is (0, 0, 1) + (1, 0, 0) + (0, 0, -1) = (1, 0, 0).
Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v + 2 w (u x v) + 2 u x (u x v), with u the vector part.
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

// Expects unit inputs; the limit lets rotations up to about 0.16 degrees apart count as equal.
bool operator==(const Quaternion& a, const Quaternion& b) { return std::fabs(Quaternion::Dot(a, b)) > 0.9999990f; }

}  // namespace engine
