#pragma once
// A 2D vector of floats: UI positions and sizes, screen points, touch deltas.
#include <string>

namespace engine {

struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z; explicit so that mixed arithmetic widens to Vector3 rather than narrowing.
    explicit Vector2(const Vector3& v);

    static const Vector2 zero, one, up, down, left, right;

    float Magnitude() const;
    float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const;
    void Normalize() { *this = Normalized(); }
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }
    std::string ToString() const;

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    // The unsigned angle in degrees, 0..180; 0 when either is zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // The angle from `from` to `to`, positive counter-clockwise, in (-180, 180].
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);
};

inline Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
inline Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
inline Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
inline Vector2 operator*(const Vector2& a, float s) { return {a.x * s, a.y * s}; }
inline Vector2 operator*(float s, const Vector2& a) { return {a.x * s, a.y * s}; }
inline Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
inline Vector2 operator/(const Vector2& a, float s) { return {a.x / s, a.y / s}; }
inline Vector2& operator+=(Vector2& a, const Vector2& b) { return a = a + b; }
inline Vector2& operator-=(Vector2& a, const Vector2& b) { return a = a - b; }
inline Vector2& operator*=(Vector2& a, float s) { return a = a * s; }
inline Vector2& operator/=(Vector2& a, float s) { return a = a / s; }
// Equal when closer than 1e-5.
bool operator==(const Vector2& a, const Vector2& b);
inline bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

}  // namespace engine
