#include "json/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace Plume::Data::Json {

namespace {

// Turns the scientific text of to_chars ("d.ddddde+XX" or "de+XX") into the general form.
// precision is the number of significant digits (7 or 15).
std::size_t GeneralFromScientific(const char* sci, std::size_t sciLength, int precision, char* out) {
    const char* p = sci;
    const char* end = sci + sciLength;
    char* o = out;
    if (*p == '-') {
        *o++ = '-';
        ++p;
    }
    // Collect the significant digits.
    char digits[24];
    int count = 0;
    while (p < end && *p != 'e') {
        if (*p != '.') digits[count++] = *p;
        ++p;
    }
    // Exponent.
    ++p;  // 'e'
    bool negativeExponent = (*p == '-');
    ++p;
    int exponent = 0;
    while (p < end) exponent = exponent * 10 + (*p++ - '0');
    if (negativeExponent) exponent = -exponent;

    // Drop trailing zeros (keep at least one digit).
    while (count > 1 && digits[count - 1] == '0') --count;

    if (digits[0] == '0') {  // the value zero
        *o++ = '0';
        return static_cast<std::size_t>(o - out);
    }

    if (exponent >= -4 && exponent < precision) {
        if (exponent < 0) {
            *o++ = '0';
            *o++ = '.';
            for (int i = -1; i > exponent; --i) *o++ = '0';
            for (int i = 0; i < count; ++i) *o++ = digits[i];
        } else {
            int intDigits = exponent + 1;
            for (int i = 0; i < intDigits; ++i) *o++ = i < count ? digits[i] : '0';
            if (count > intDigits) {
                *o++ = '.';
                for (int i = intDigits; i < count; ++i) *o++ = digits[i];
            }
        }
    } else {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = '.';
            for (int i = 1; i < count; ++i) *o++ = digits[i];
        }
        *o++ = 'E';
        *o++ = exponent < 0 ? '-' : '+';
        int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude >= 100) {
            *o++ = static_cast<char>('0' + magnitude / 100);
            magnitude %= 100;
        }
        *o++ = static_cast<char>('0' + magnitude / 10);
        *o++ = static_cast<char>('0' + magnitude % 10);
    }
    return static_cast<std::size_t>(o - out);
}

template <typename T>
std::size_t NonFinite(T value, char* out) {
    const char* text = std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return length;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Decides, for a decimal text that from_chars reported out of range, whether the value is too
// small (true) or too large (false) for the type. The text is digits, an optional fraction and an
// optional exponent, without sign.
bool IsUnderflow(const char* first, const char* last) {
    // Decimal exponent of the first non-zero digit.
    long long position = 0;  // power of ten of the digit under the cursor, relative to the unit digit
    long long intDigits = 0;
    const char* p = first;
    while (p < last && *p >= '0' && *p <= '9') {
        ++intDigits;
        ++p;
    }
    long long firstNonZero = 0;
    bool found = false;
    for (const char* q = first; q < p; ++q) {
        if (*q != '0') {
            firstNonZero = intDigits - 1 - (q - first);
            found = true;
            break;
        }
    }
    if (p < last && *p == '.') {
        ++p;
        position = -1;
        while (p < last && *p >= '0' && *p <= '9') {
            if (!found && *p != '0') {
                firstNonZero = position;
                found = true;
            }
            --position;
            ++p;
        }
    }
    if (!found) return true;  // all zeros: not an overflow
    long long exponent = 0;
    if (p < last && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = false;
        if (p < last && (*p == '+' || *p == '-')) negative = (*p++ == '-');
        while (p < last && *p >= '0' && *p <= '9') {
            if (exponent < 1000000000LL) exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (negative) exponent = -exponent;
    }
    return firstNonZero + exponent < 0;
}

// Parses an unsigned decimal text that must fill [first, last); a value too small for T reads as 0.
template <typename T>
bool FromCharsFloating(const char* first, const char* last, T& value) {
    T result{};
    auto [ptr, ec] = std::from_chars(first, last, result, std::chars_format::general);
    if (ptr != last) return false;
    if (ec == std::errc::result_out_of_range) {
        if (!IsUnderflow(first, last)) return false;
        result = T(0);
    } else if (ec != std::errc()) {
        return false;
    }
    value = result;
    return true;
}

template <typename T>
bool ParseFloating(const char* first, const char* last, T& value) {
    bool negative = first != last && *first == '-';
    if (negative) ++first;
    // JSON numbers start with a digit (from_chars alone would also take "inf" and "nan").
    if (first == last || *first < '0' || *first > '9') return false;
    T result{};
    if (!FromCharsFloating(first, last, result)) return false;
    value = negative ? -result : result;
    return true;
}

template <typename T>
bool ParseGeneral(std::string_view text, T& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = (text[0] == '-');
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    T result{};
    if (text == "NaN") {
        result = std::numeric_limits<T>::quiet_NaN();
    } else if (text == "Infinity") {
        result = std::numeric_limits<T>::infinity();
    } else if (!(text[0] >= '0' && text[0] <= '9') && text[0] != '.') {
        return false;
    } else if (!FromCharsFloating(text.data(), text.data() + text.size(), result)) {
        return false;
    }
    value = negative ? -result : result;
    return true;
}

template <typename T>
bool ParseInteger(std::string_view text, T& value) {
    text = Trim(text);
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-') return false;
    }
    if (text.empty()) return false;
    T result{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    value = result;
    return true;
}

}  // namespace

namespace NumberChars {

std::size_t FormatFloat(float value, char* out) {
    if (!std::isfinite(value)) return NonFinite(value, out);
    char sci[kMaxLength];
    auto result = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 6);
    return GeneralFromScientific(sci, static_cast<std::size_t>(result.ptr - sci), 7, out);
}

std::size_t FormatDouble(double value, char* out) {
    if (!std::isfinite(value)) return NonFinite(value, out);
    char sci[kMaxLength];
    auto result = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14);
    std::size_t sciLength = static_cast<std::size_t>(result.ptr - sci);
    // The largest doubles round up, at 15 digits, past the double range, and such a text would not
    // read back. Round them down instead so that the text stays readable.
    char* magnitude = sci[0] == '-' ? sci + 1 : sci;
    static constexpr char kTooLarge[] = "1.79769313486232e+308";
    if (std::strncmp(magnitude, kTooLarge, sizeof kTooLarge - 1) == 0) {
        std::memcpy(magnitude, "1.79769313486231e+308", sizeof kTooLarge - 1);
    }
    return GeneralFromScientific(sci, sciLength, 15, out);
}

bool ParseFloat(const char* first, const char* last, float& value) {
    return ParseFloating(first, last, value);
}

bool ParseDouble(const char* first, const char* last, double& value) {
    return ParseFloating(first, last, value);
}

}  // namespace NumberChars

std::string FormatFloat(float value) {
    char buffer[NumberChars::kMaxLength];
    return std::string(buffer, NumberChars::FormatFloat(value, buffer));
}

std::string FormatDouble(double value) {
    char buffer[NumberChars::kMaxLength];
    return std::string(buffer, NumberChars::FormatDouble(value, buffer));
}

bool ParseFloat(std::string_view text, float& value) { return ParseGeneral(text, value); }
bool ParseDouble(std::string_view text, double& value) { return ParseGeneral(text, value); }
bool ParseInt32(std::string_view text, int32_t& value) { return ParseInteger(text, value); }
bool ParseInt64(std::string_view text, int64_t& value) { return ParseInteger(text, value); }

}  // namespace Plume::Data::Json
