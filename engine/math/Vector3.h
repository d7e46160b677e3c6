#pragma once
// A 3D vector of floats in the engine's left-handed frame: x right, y up, z forward.
#include <string>

namespace engine {

struct Vector2;

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // A 2D vector widens with z = 0.
    Vector3(const Vector2& v);  // NOLINT(google-explicit-constructor): the usual implicit widening

    static const Vector3 zero, one, up, down, left, right, forward, back;

    float Magnitude() const;
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    // The unit vector of this direction; zero for a vector too short to have one.
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    std::string ToString() const;

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(const Vector3& a, const Vector3& b);
    static Vector3 Normalize(const Vector3& v) { return v.Normalized(); }
    static float Distance(const Vector3& a, const Vector3& b);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Moves current towards target by at most maxDistanceDelta, never past it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // The unsigned angle between two directions in degrees, 0..180; 0 when either is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(const Vector3& a, const Vector3& b);
    static Vector3 Max(const Vector3& a, const Vector3& b);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
};

inline Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
inline Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector3 operator*(float s, const Vector3& a) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector3 operator/(const Vector3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
inline Vector3& operator+=(Vector3& a, const Vector3& b) { return a = a + b; }
inline Vector3& operator-=(Vector3& a, const Vector3& b) { return a = a - b; }
inline Vector3& operator*=(Vector3& a, float s) { return a = a * s; }
inline Vector3& operator/=(Vector3& a, float s) { return a = a / s; }
// Equal when closer than 1e-5, as the usual engine compares positions.
bool operator==(const Vector3& a, const Vector3& b);
inline bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

}  // namespace engine
