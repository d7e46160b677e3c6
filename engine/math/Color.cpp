/*
 * Converts colours between float channels, bytes and hex text, and blends and compares them.
 * Parsing goes through HexDigit and FromBytes, and writing goes through ToByte, which clamps and
 * rounds each channel. Blending with Lerp is LerpUnclamped with t limited to 0..1.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <cstdio>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Rounds to nearest: 0.5 gives 127.5 and so 128, written as 80 in hex.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f)); }

}  // namespace

const Color Color::white{1, 1, 1, 1};
const Color Color::black{0, 0, 0, 1};
const Color Color::red{1, 0, 0, 1};
const Color Color::green{0, 1, 0, 1};
const Color Color::blue{0, 0, 1, 1};
// Not pure yellow: green is 235/255 and blue is 4/255.
const Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
const Color Color::cyan{0, 1, 1, 1};
const Color Color::magenta{1, 0, 1, 1};
const Color Color::gray{0.5f, 0.5f, 0.5f, 1};
const Color Color::grey{0.5f, 0.5f, 0.5f, 1};
const Color Color::clear{0, 0, 0, 0};

Color Color::FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    int digits[8];
    // This length check also keeps the loop below within the eight digits.
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    // Times 17 doubles a digit: 8 becomes 136, the same as hex 88, and F becomes 255.
    if (text.size() == 3)
        return FromBytes(uint8_t(digits[0] * 17), uint8_t(digits[1] * 17), uint8_t(digits[2] * 17));
    auto byte = [&](int i) { return static_cast<uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]); };
    return FromBytes(byte(0), byte(1), byte(2), text.size() == 8 ? byte(3) : 255);
}

std::string Color::ToHex() const {
    // Nine characters and the terminating zero fill it exactly.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    return buf;
}

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

// A t outside 0..1 extrapolates, so channels can leave 0..1.
Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The tolerance is far below one byte step (about 0.0039), so colours from different bytes stay
// unequal.
bool operator==(const Color& x, const Color& y) {
    return std::fabs(x.r - y.r) < 1e-5f && std::fabs(x.g - y.g) < 1e-5f && std::fabs(x.b - y.b) < 1e-5f &&
           std::fabs(x.a - y.a) < 1e-5f;
}

}  // namespace engine
