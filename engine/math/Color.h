#pragma once
// An RGBA colour with float channels in 0..1.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

    // From 0-255 channel bytes.
    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    // "#RRGGBBAA", "#RRGGBB" (opaque) or "#RGB"; the '#' is optional, hex digits in either case.
    // Anything else gives no colour.
    static std::optional<Color> FromHex(std::string_view text);
    // "#RRGGBBAA" in upper case, channels clamped to 0..1 and rounded to bytes.
    std::string ToHex() const;

    static Color Lerp(const Color& a, const Color& b, float t);
    static Color LerpUnclamped(const Color& a, const Color& b, float t);
};

inline Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
inline Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
inline Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
inline Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
inline Color operator*(float s, const Color& x) { return x * s; }
inline Color operator/(const Color& x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
// Equal when every channel is within 1e-5.
bool operator==(const Color& x, const Color& y);
inline bool operator!=(const Color& x, const Color& y) { return !(x == y); }

}  // namespace engine
