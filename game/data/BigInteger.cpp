/*
 * Implements the number's edge cases on top of GMP: building from 64-bit integers and doubles,
 * parsing, dividing and narrowing back. Values too large for a fixed-width type are pinned to its
 * nearest limit, and a zero divisor throws. ToInt32 narrows in two steps, through ToInt64 and then
 * ClampToInt32, so both pin alike.
 */
#include "game/data/BigInteger.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace UI {
namespace {

// mpz_class has no constructor for the 64-bit types on every platform; go through the text-free
// import of the magnitude.
mpz_class FromUnsigned(unsigned long long magnitude) {
    mpz_class r;
    // Imports one word in the machine's own byte order. GMP takes magnitudes only here, so the
    // caller puts on the sign.
    mpz_import(r.get_mpz_t(), 1, 1, sizeof(magnitude), 0, 0, &magnitude);
    return r;
}

}  // namespace

BigInteger::BigInteger(long long value) {
    if (value >= 0) {
        value_ = FromUnsigned(static_cast<unsigned long long>(value));
    } else {
        // The magnitude of the most negative value does not fit a signed type.
        value_ = -FromUnsigned(0ULL - static_cast<unsigned long long>(value));
    }
}

BigInteger::BigInteger(unsigned long long value) : value_(FromUnsigned(value)) {}

BigInteger BigInteger::FromDouble(double value) {
    BigInteger r;
    // GMP cannot take NaN or an infinity, so these keep the initial 0; -2.7 gives -2.
    if (std::isfinite(value)) mpz_set_d(r.value_.get_mpz_t(), std::trunc(value));
    return r;
}

std::optional<BigInteger> BigInteger::Parse(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    // The index moves past either sign, but only '-' sets the flag: "+5" gives 5, and a lone "-"
    // fails on the next line.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    // GMP's own parser skips white space between digits, so each character is checked before it
    // sees the text.
    for (size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9') return std::nullopt;
    BigInteger r;
    if (mpz_set_str(r.value_.get_mpz_t(), std::string(text.substr(i)).c_str(), 10) != 0) return std::nullopt;
    if (negative) r.value_ = -r.value_;
    return r;
}

std::string BigInteger::ToString() const { return value_.get_str(10); }

int64_t BigInteger::ToInt64() const {
    static const BigInteger kMax(std::numeric_limits<long long>::max());
    static const BigInteger kMin(std::numeric_limits<long long>::min());
    // Both limits leave before the export: a larger magnitude would not fit its single word, and
    // 2^63 could not be negated as a signed value.
    if (*this >= kMax) return std::numeric_limits<int64_t>::max();
    if (*this <= kMin) return std::numeric_limits<int64_t>::min();
    // Now within range: read the magnitude back.
    unsigned long long magnitude = 0;
    size_t count = 0;
    // The export drops the sign and writes no word for zero, hence the look at count and the
    // second question to Sign.
    mpz_export(&magnitude, &count, 1, sizeof(magnitude), 0, 0, value_.get_mpz_t());
    if (count == 0) return 0;
    return Sign() < 0 ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

int32_t BigInteger::ToInt32() const { return ClampToInt32(ToInt64()); }

double BigInteger::ToDouble() const {
    // mpz_get_d truncates and is undefined beyond the double range; the text form rounds correctly.
    if (mpz_sizeinbase(value_.get_mpz_t(), 2) <= 53) return value_.get_d();
    // For example 2^53 + 3 becomes 2^53 + 4 here, where truncation would give 2^53 + 2.
    return std::strtod(ToString().c_str(), nullptr);
}

BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    if (b.IsZero()) throw std::domain_error("BigInteger division by zero");
    BigInteger r;
    // Rounds toward zero, so -7 / 2 is -3.
    mpz_tdiv_q(r.value_.get_mpz_t(), a.value_.get_mpz_t(), b.value_.get_mpz_t());
    return r;
}

BigInteger BigInteger::Pow10(unsigned exponent) {
    BigInteger r;
    mpz_ui_pow_ui(r.value_.get_mpz_t(), 10, exponent);
    return r;
}

int32_t SaturateToInt32(double value) {
    if (std::isnan(value)) return 0;
    // The limits are tested before the cast, because casting a double outside the integer's range
    // is undefined.
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int64_t SaturateToInt64(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything at or above it saturates.
    if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

int32_t ClampToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace UI
