/*
 * Pins down how floats and doubles become text and how text becomes numbers again. Formatting
 * rounds to seven significant digits for a float and 15 for a double, drops trailing zeros, and
 * uses the exponent form when the decimal exponent is below -4 or has reached that digit count.
 * The parsing functions report success as a bool and store the number through their last argument.
 * Tables pair each input with its expected result, and further tests feed formatted text back into
 * the parsers.
 */
#include "json/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace Plume::Data::Json {
namespace {

struct FloatCase {
    float value;
    const char* text;
};

TEST(NumberTextTest, FloatGeneralForm) {
    // Unlike the JSON writer, this form adds no .0 to a whole number, and it keeps the sign of
    // negative zero. 1e-40f is subnormal, where floats are so coarse that the nearest one already
    // differs within seven digits, hence 9.999946E-41.
    const FloatCase cases[] = {
        {1.5f, "1.5"},
        {100.0f, "100"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {0.000015f, "1.5E-05"},
        {1e7f, "1E+07"},
        {9999999.0f, "9999999"},
        {9.9999997e-5f, "0.0001"},  // rounding moves the exponent into the fixed range
        {-2.25f, "-2.25"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {FLT_MAX, "3.402823E+38"},
        {1e-40f, "9.999946E-41"},
        {123.456f, "123.456"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
    }
}

struct DoubleCase {
    double value;
    const char* text;
};

TEST(NumberTextTest, DoubleGeneralForm) {
    const DoubleCase cases[] = {
        {1.0 / 3.0, "0.333333333333333"},
        {0.1, "0.1"},
        {100.0, "100"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {1e15, "1E+15"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1e-300, "1E-300"},
        {1e300, "1E+300"},
        {2.0 / 3.0, "0.666666666666667"},
        {-1.5, "-1.5"},
        {0.0, "0"},
        // The largest double would round past the range at 15 digits; it is rounded down instead.
        {DBL_MAX, "1.79769313486231E+308"},
        {-DBL_MAX, "-1.79769313486231E+308"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDouble(c.value), c.text) << c.text;
    }
}

// The significant digits come from the exact binary value, a halfway case rounding to the even
// digit, across the ranges of the exact integer method and the library's path beyond them.
TEST(NumberTextTest, DigitsRoundTheExactValueHalfToEven) {
    // 1234567.5 and 1234568.5 are both exact floats halfway between two seven-digit results, and
    // both go to 1234568, whose last digit is even. 16777215 lies between 1.677721E+07 and
    // 1.677722E+07 and goes up for the same reason.
    const FloatCase floats[] = {
        {1234567.5f, "1234568"},       // halfway, up to the even digit
        {1234568.5f, "1234568"},       // halfway, down to the even digit
        {16777215.0f, "1.677722E+07"},  // halfway at the eighth digit
        {16777210.0f, "1.677721E+07"},
        {0x1p70f, "1.180592E+21"},      // beyond 64 bits
        {0.000123456785f, "0.0001234568"},
        {3.0e-5f, "3E-05"},
        {1e-38f, "9.999999E-39"},
    };
    for (const auto& c : floats) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
    // The ties end in 5 at the sixteenth digit: ...3455 goes up to ...346 and ...3445 down to
    // ...344. 999999999999999.5 rounds up to 10 to the 15th, so its exponent grows from 14 to 15
    // and the fixed form no longer applies.
    const DoubleCase doubles[] = {
        {1234567890123455.0, "1.23456789012346E+15"},
        {1234567890123445.0, "1.23456789012344E+15"},
        {999999999999999.5, "1E+15"},  // the carry moves the exponent
        {0x1p70, "1.18059162071741E+21"},
        {1e20, "1E+20"},
        {0.00012345678901234567, "0.000123456789012346"},
        {2.2250738585072014e-308, "2.2250738585072E-308"},
        {5e-324, "4.94065645841247E-324"},
    };
    for (const auto& c : doubles) EXPECT_EQ(FormatDouble(c.value), c.text) << c.text;
}

TEST(NumberTextTest, NonFiniteTextsReadBack) {
    EXPECT_EQ(FormatFloat(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(FormatFloat(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(FormatDouble(-std::numeric_limits<double>::infinity()), "-Infinity");
    float f = 0;
    ASSERT_TRUE(ParseFloat("NaN", f));
    // NaN is not equal to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(f));
    double d = 0;
    ASSERT_TRUE(ParseDouble("-Infinity", d));
    EXPECT_EQ(d, -std::numeric_limits<double>::infinity());
}

TEST(NumberTextTest, WrittenTextsReadBack) {
    const float floats[] = {1.5f, 0.1f, 1.0f / 3.0f, 12345678.0f, 0.00001f, FLT_MAX, -FLT_MIN, 7e-45f};
    for (float value : floats) {
        float back = 0;
        ASSERT_TRUE(ParseFloat(FormatFloat(value), back)) << FormatFloat(value);
        // The texts are compared, not the values, because formatting can lose digits: 12345678
        // reads back as 12345680, yet both give 1.234568E+07. What must hold is that a second
        // round changes nothing more.
        EXPECT_EQ(FormatFloat(back), FormatFloat(value));
    }
    const double doubles[] = {1.0 / 3.0, 1e-300, 1e300, DBL_MAX, -DBL_MAX, 5e-324};
    for (double value : doubles) {
        double back = 0;
        ASSERT_TRUE(ParseDouble(FormatDouble(value), back)) << FormatDouble(value);
        EXPECT_EQ(FormatDouble(back), FormatDouble(value));
    }
}

TEST(NumberTextTest, ParseAcceptsSpaceAndSign) {
    float f = 0;
    EXPECT_TRUE(ParseFloat("  +1.5E+07\t", f));
    EXPECT_EQ(f, 1.5e7f);
    EXPECT_TRUE(ParseFloat("-0.25", f));
    EXPECT_EQ(f, -0.25f);
    EXPECT_TRUE(ParseFloat("1e-50", f));  // too small: zero
    EXPECT_EQ(f, 0.0f);
    double d = 0;
    EXPECT_TRUE(ParseDouble(" 42 ", d));
    EXPECT_EQ(d, 42.0);
    int32_t i = 0;
    // The sign has to count in the range check, since 2147483648 without it does not fit an
    // int32_t.
    EXPECT_TRUE(ParseInt32(" -2147483648 ", i));
    EXPECT_EQ(i, INT32_MIN);
    EXPECT_TRUE(ParseInt32("+7", i));
    EXPECT_EQ(i, 7);
    int64_t l = 0;
    EXPECT_TRUE(ParseInt64("9223372036854775807", l));
    EXPECT_EQ(l, INT64_MAX);
}

TEST(NumberTextTest, ParseRejectsBadText) {
    const char* badFloats[] = {"", " ", "abc", "1.5x", "1,5", "+-1", "1e", "--1", "1e40", "0x10"};
    for (const char* text : badFloats) {
        // Set anew for each text, so that the check below proves a failed parse leaves the output
        // as it was.
        float f = 3.0f;
        EXPECT_FALSE(ParseFloat(text, f)) << text;
        EXPECT_EQ(f, 3.0f) << text;
    }
    double d = 0;
    EXPECT_FALSE(ParseDouble("1e400", d));
    // 1.0 and 1e3 are whole numbers but still refused, as an integer text may hold only a sign and
    // digits between its outer spaces. The two long texts lie one step past each end of the range.
    const char* badInts[] = {"", "1.0", "2147483648", "-2147483649", "+-1", "1 2", "0x1", "1e3"};
    for (const char* text : badInts) {
        int32_t i = 5;
        EXPECT_FALSE(ParseInt32(text, i)) << text;
        EXPECT_EQ(i, 5) << text;
    }
    int64_t l = 0;
    EXPECT_FALSE(ParseInt64("9223372036854775808", l));
}

TEST(NumberTextTest, JsonNumberChars) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // Too large fails, too small succeeds with zero. With zero digits, even a huge negative
    // exponent is just zero.
    const Case cases[] = {
        {"0.1", true, 0.1f},   {"-1.5e3", true, -1500.0f}, {"1e-50", true, 0.0f},
        {"1e40", false, 0.0f}, {"1e99999999999999", false, 0.0f}, {"0.000e-99999", true, 0.0f},
    };
    for (const auto& c : cases) {
        float f = 0;
        std::string_view text = c.text;
        EXPECT_EQ(NumberChars::ParseFloat(text.data(), text.data() + text.size(), f), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(f, c.value) << c.text;
        }
    }
    double d = 0;
    std::string_view big = "1e40";
    EXPECT_TRUE(NumberChars::ParseDouble(big.data(), big.data() + big.size(), d));
    EXPECT_EQ(d, 1e40);
    std::string_view tiny = "-1e-400";
    EXPECT_TRUE(NumberChars::ParseDouble(tiny.data(), tiny.data() + tiny.size(), d));
    EXPECT_EQ(d, 0.0);
    // Needed besides the comparison, since -0.0 equals 0.0: a negative number too small to hold
    // must keep its sign.
    EXPECT_TRUE(std::signbit(d));
}

}  // namespace
}  // namespace Plume::Data::Json
