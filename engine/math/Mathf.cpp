/*
 * Scalar helpers for clamping, blending, wrapping and smoothing floats. The angle functions work
 * in degrees and build on DeltaAngle, which uses Repeat to find the shorter way round.
 */
#include "engine/math/Mathf.h"

namespace engine {

float Mathf::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::InverseLerp(float a, float b, float value) {
    // Avoids dividing by zero. A reversed range works: 2 between 10 and 0 gives 0.8.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Within reach it returns `target` as given, not the equivalent angle a full turn away.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::Repeat(float t, float length) {
    // Written as a negation so that a NaN length also gives 0.
    if (!(length > 0.0f)) return 0.0f;
    // floor makes negative input wrap upwards: -30 with length 360 gives 330.
    float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length for tiny negative t; keep the result in [0, length).
    return r >= length ? 0.0f : Clamp(r, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    t = Repeat(t, length * 2.0f);
    // Folds the second half back: t = 5 with length 3 gives 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
}

// The result lies in (-180, 180]: from 350 to 10 is 20, from 10 to 350 is -20.
float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Takes off or adds at most one turn before clamping, so -400 becomes -40.
float Mathf::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return Clamp(angle, min, max);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    // With no time passed, `velocity` stays untouched and nothing is divided by zero below.
    if (!(deltaTime > 0.0f)) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x, the decay over this step, without calling an exponential.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float originalTarget = target;
    // Limits the distance acted on, and so the speed: 10 units per second over 0.5 seconds allows
    // 5 units.
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot: arriving past the target stops there.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 at 1000; the Epsilon term keeps it above
    // zero near 0.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

}  // namespace engine
