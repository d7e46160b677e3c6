#pragma once
// A signed integer of any size: the type of coins, love and the love jar. Saved and shown as decimal
// text; exact in every operation. Conversions to the fixed-width types saturate, and a double is
// truncated toward zero (NaN and infinities give 0), so no value ever wraps.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <gmpxx.h>

namespace UI {

class BigInteger {
public:
    BigInteger() = default;
    BigInteger(int value) : value_(static_cast<long>(value)) {}  // NOLINT: implicit, as a number
    BigInteger(long value) : value_(value) {}                    // NOLINT
    BigInteger(long long value);                                 // NOLINT
    BigInteger(unsigned long value) : BigInteger(static_cast<unsigned long long>(value)) {}  // NOLINT
    BigInteger(unsigned long long value);                        // NOLINT
    // Truncated toward zero; NaN and infinities give 0.
    static BigInteger FromDouble(double value);

    // Decimal text: an optional leading '-' (or '+') and at least one digit, nothing else (no white
    // space, no group separators). nullopt for anything else.
    static std::optional<BigInteger> Parse(std::string_view text);

    std::string ToString() const;
    int Sign() const { return sgn(value_); }
    bool IsZero() const { return Sign() == 0; }
    // Saturating conversions.
    int64_t ToInt64() const;
    int32_t ToInt32() const;
    // The nearest double (infinity beyond its range).
    double ToDouble() const;

    BigInteger& operator+=(const BigInteger& o) { value_ += o.value_; return *this; }
    BigInteger& operator-=(const BigInteger& o) { value_ -= o.value_; return *this; }
    BigInteger& operator*=(const BigInteger& o) { value_ *= o.value_; return *this; }
    friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
    friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
    friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
    BigInteger operator-() const { BigInteger r; r.value_ = -value_; return r; }
    // Integer division toward zero; division by zero throws std::domain_error.
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b);
    // 10^exponent.
    static BigInteger Pow10(unsigned exponent);

    friend bool operator==(const BigInteger& a, const BigInteger& b) { return cmp(a.value_, b.value_) == 0; }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        const int c = cmp(a.value_, b.value_);
        return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

    const mpz_class& mpz() const { return value_; }

private:
    mpz_class value_;
};

// Float to fixed-width integers, saturating; NaN gives 0.
int32_t SaturateToInt32(double value);
int64_t SaturateToInt64(double value);
int32_t ClampToInt32(int64_t value);

}  // namespace UI
