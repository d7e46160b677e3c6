#pragma once

// Invariant number texts shared by the JSON writer and reader and by the encrypted preference store.
//
// FormatFloat and FormatDouble give the general form with 7 and 15 significant digits: fixed
// notation while the decimal exponent e of the rounded value satisfies -4 <= e < 7 (float) or
// -4 <= e < 15 (double), otherwise one leading digit, the rest after '.', then 'E', the exponent's
// sign and at least two exponent digits. Trailing zeros of the fraction are dropped. No ".0" is
// added here: the JSON writer adds it where the text would look like an integer. Not-a-number and
// the infinities are written "NaN", "Infinity" and "-Infinity", which the Parse functions accept.
//
// The Parse functions accept that text (and plain decimal integers) with surrounding white space
// and a leading '+' or '-'. They return false and leave the output unchanged when the text does
// not parse or the value is out of range; a value too small for the type reads as zero.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Plume::Data::Json {

std::string FormatFloat(float value);
std::string FormatDouble(double value);

bool ParseFloat(std::string_view text, float& value);
bool ParseDouble(std::string_view text, double& value);
bool ParseInt32(std::string_view text, int32_t& value);
bool ParseInt64(std::string_view text, int64_t& value);

// Buffer forms for the writer and reader (no allocation).
namespace NumberChars {

// Large enough for every text the Format functions below produce.
inline constexpr std::size_t kMaxLength = 32;

// Writes the general-form text into out (at least kMaxLength chars) and returns its length.
std::size_t FormatFloat(float value, char* out);
std::size_t FormatDouble(double value, char* out);

// Parses exactly [first, last) as a JSON-style number (optional '-', digits, optional fraction and
// exponent), no white space. Fails when the value exceeds the type's range; a value too small for
// the type reads as a zero of its sign.
bool ParseFloat(const char* first, const char* last, float& value);
bool ParseDouble(const char* first, const char* last, double& value);

}  // namespace NumberChars

}  // namespace Plume::Data::Json
