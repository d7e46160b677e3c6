#include "json/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

namespace Plume::Data::Json {

namespace {

// Writes the general form of a value given by its significant digits (count of them, at most 24,
// the first non-zero unless the value is zero) and the decimal exponent of the first digit.
// precision is the number of significant digits of the form (7 or 15).
std::size_t GeneralFromDigits(bool negative, const char* digits, int count, int exponent, int precision, char* out) {
    char* o = out;
    if (negative) *o++ = '-';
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

// Turns the scientific text of to_chars ("d.ddddde+XX" or "de+XX") into the general form.
std::size_t GeneralFromScientific(const char* sci, std::size_t sciLength, int precision, char* out) {
    const char* p = sci;
    const char* end = sci + sciLength;
    const bool negative = *p == '-';
    if (negative) ++p;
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
    return GeneralFromDigits(negative, digits, count, exponent, precision, out);
}

using U128 = unsigned __int128;

constexpr auto kPowersOfTen = [] {
    std::array<U128, 39> powers{};
    U128 power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

int DecimalDigits(U128 value) {
    int count = 1;
    while (count < 39 && value >= kPowersOfTen[static_cast<std::size_t>(count)]) ++count;
    return count;
}

// Rounds the exact binary value mantissa * 2^binaryExponent (mantissa > 0, below 2^53) to
// precision significant decimal digits, halfway cases to even, as the scientific form of to_chars
// does: digits gets the precision digits as an integer, exponent the decimal exponent of the
// first. Exact in 128-bit integers; false (nothing set) when the operands would not fit them.
bool RoundToDigits(uint64_t mantissa, int binaryExponent, int precision, uint64_t& digits, int& exponent) {
    const uint64_t limit = static_cast<uint64_t>(kPowersOfTen[static_cast<std::size_t>(precision)]);
    const int bits = 64 - __builtin_clzll(mantissa);
    U128 quotient, remainder, divisor;
    if (binaryExponent >= 0) {
        if (bits + binaryExponent > 127) return false;
        const U128 value = static_cast<U128>(mantissa) << binaryExponent;
        const int count = DecimalDigits(value);
        if (count <= precision) {
            // Fewer digits than the precision: exact, padded with zeros.
            digits = static_cast<uint64_t>(value * kPowersOfTen[static_cast<std::size_t>(precision - count)]);
            exponent = count - 1;
            return true;
        }
        divisor = kPowersOfTen[static_cast<std::size_t>(count - precision)];
        quotient = value / divisor;
        remainder = value % divisor;
        exponent = count - 1;
    } else {
        const int shift = -binaryExponent;
        if (shift > 120) return false;
        // floor(log10(x)) from floor(log2(x)), then corrected by the digits it gives.
        const int log2 = bits - 1 - shift;
        int estimate = (log2 * 78913) >> 18;
        for (int attempt = 0;; ++attempt) {
            if (attempt == 3) return false;
            const int scale = precision - 1 - estimate;  // the power of ten that gives precision digits
            if (scale >= 0) {
                // Bits of 10^scale: at most floor(scale * log2(10)) + 1.
                if (scale > 38 || bits + ((scale * 1701) >> 9) + 1 > 128) return false;
                const U128 value = static_cast<U128>(mantissa) * kPowersOfTen[static_cast<std::size_t>(scale)];
                quotient = value >> shift;
                remainder = value & ((static_cast<U128>(1) << shift) - 1);
                divisor = static_cast<U128>(1) << shift;
            } else {
                if (-scale > 38) return false;
                const U128 power = kPowersOfTen[static_cast<std::size_t>(-scale)];
                if ((power >> (127 - shift)) != 0) return false;
                divisor = power << shift;
                quotient = mantissa / divisor;
                remainder = mantissa % divisor;
            }
            if (quotient >= limit) {
                ++estimate;
            } else if (quotient < limit / 10) {
                --estimate;
            } else {
                break;
            }
        }
        exponent = estimate;
    }
    uint64_t rounded = static_cast<uint64_t>(quotient);
    const U128 twice = remainder << 1;
    if (twice > divisor || (twice == divisor && (rounded & 1))) ++rounded;
    if (rounded == limit) {
        rounded = limit / 10;
        ++exponent;
    }
    digits = rounded;
    return true;
}

// The general form by exact rounding; 0 when the value is zero, not normal for its type or out of
// the exact method's reach, so that the caller takes the library's path.
template <typename T>
std::size_t FastGeneral(T value, int precision, char* out) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
    constexpr int kFractionBits = std::is_same_v<T, float> ? 23 : 52;
    constexpr int kExponentBias = std::is_same_v<T, float> ? 127 : 1023;
    using Bits = std::conditional_t<std::is_same_v<T, float>, uint32_t, uint64_t>;
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> kFractionBits) & ((Bits{1} << (sizeof(T) * 8 - 1 - kFractionBits)) - 1));
    if (biased == 0) return 0;  // zero or subnormal
    const uint64_t mantissa = (static_cast<uint64_t>(bits) & ((uint64_t{1} << kFractionBits) - 1)) | (uint64_t{1} << kFractionBits);
    uint64_t digits;
    int exponent;
    if (!RoundToDigits(mantissa, biased - kExponentBias - kFractionBits, precision, digits, exponent)) return 0;
    // The digits, two at a time.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char text[24];
    int i = precision;
    while (i >= 2) {
        i -= 2;
        std::memcpy(text + i, kPairs + 2 * (digits % 100), 2);
        digits /= 100;
    }
    if (i) text[0] = static_cast<char>('0' + digits);
    return GeneralFromDigits(value < 0, text, precision, exponent, precision, out);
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
    if (std::size_t length = FastGeneral(value, 7, out)) return length;
    char sci[kMaxLength];
    auto result = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 6);
    return GeneralFromScientific(sci, static_cast<std::size_t>(result.ptr - sci), 7, out);
}

std::size_t FormatDouble(double value, char* out) {
    if (!std::isfinite(value)) return NonFinite(value, out);
    if (std::size_t length = FastGeneral(value, 15, out)) return length;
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
