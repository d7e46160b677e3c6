#pragma once
// Scalar helpers with the conventions game code expects: angles in degrees, Lerp clamps its factor,
// Repeat and PingPong wrap negative inputs into [0, length].
#include <cmath>
#include <limits>

namespace engine {

class Mathf {
public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive (denormal) float, as the usual engine defines it.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // Halves round to the even neighbour, as the usual engine does.
    static float Round(float v) { return std::nearbyint(v); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to 0..1; 0 when a equals b.
    static float InverseLerp(float a, float b, float value);
    // Interpolates angles in degrees along the shorter way round.
    static float LerpAngle(float a, float b, float t);

    // Moves current towards target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // t wrapped into [0, length): Repeat(-1, 3) is 2.
    static float Repeat(float t, float length);
    // t bounced between 0 and length: PingPong(4, 3) is 2.
    static float PingPong(float t, float length);
    // The shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Brings an angle that has run one turn past either side back, then clamps it (orbit cameras).
    static float ClampAngle(float angle, float min, float max);

    // Critically damped spring towards target; velocity carries over between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);

    // Equal within a relative tolerance of 1e-6 (and a tiny absolute one near zero).
    static bool Approximately(float a, float b);
};

}  // namespace engine
