// The composite formatter: argument places, alignment, number formats per culture, and its errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/localization/CultureInfo.h"
#include "foundation/localization/StringFormat.h"

using Plume::Localization::CultureInfo;
using Plume::Localization::FormatArg;
using Plume::Localization::FormatException;
using Plume::Localization::StringFormat;

namespace {

// Checks the composite formatter with tables of format, arguments and expected text, first for
// formats that work and then for those that must raise FormatException. Culture turns a name into
// the culture a row needs; for an unknown name it records a failure and falls back to the
// invariant culture, so the remaining rows still run. The last test uses the overload without a
// culture, which depends on the globally set current one.
const CultureInfo& Culture(const char* name) {
    const CultureInfo* c = CultureInfo::Find(name);
    EXPECT_NE(c, nullptr) << name;
    return c ? *c : CultureInfo::Invariant();
}

struct Case {
    const char* culture;
    const char* format;
    // The C++ type of each literal matters: 0.1 + 0.2 is a double and is cut to 15 digits, giving
    // "0.3", while 1.0f / 3.0f is a float and gets 7.
    std::vector<FormatArg> args;
    const char* expected;
};

// Rounding follows the decimal digits as written: the double nearest 2.675 lies slightly below it,
// yet N2 must give 2.68. A value that rounds to zero loses its sign, so -0.001 with F2 is "0.00".
TEST(StringFormat, FormatsArgumentPlacesAlignmentAndNumbers) {
    // Width includes everything the format produces: 1234.56 as N1 is "1,234.6", seven characters,
    // so a width of 8 adds one space. A longer text is never cut. The smallest int64_t is written
    // as a subtraction because its digits alone do not fit a signed literal, and the French text
    // is split into several literals so that the digits are not read as part of the hex escape
    // before them.
    const Case cases[] = {
        // places, repeats, order, literal braces
        {"en-US", "{0} and {1}", {1, "two"}, "1 and two"},
        {"en-US", "{1}{0}{1}", {"a", "b"}, "bab"},
        {"en-US", "{{0}} is {0}", {7}, "{0} is 7"},
        {"en-US", "}}{{", {1}, "}{"},
        {"en-US", "{0}", {nullptr}, ""},
        {"en-US", "{0} {1}", {true, false}, "True False"},
        {"en-US", "{0:N2}", {"text"}, "text"},
        // alignment counts characters, not bytes
        {"en-US", "[{0,5}]", {42}, "[   42]"},
        {"en-US", "[{0,-5}]", {42}, "[42   ]"},
        {"en-US", "[{0,4}]", {"金币"}, "[  金币]"},
        {"en-US", "[{0,2}]", {"longer"}, "[longer]"},
        {"en-US", "[{0,8:N1}]", {1234.56}, "[ 1,234.6]"},
        // integers
        {"en-US", "{0:D2}", {7}, "07"},
        {"en-US", "{0:D2}", {-7}, "-07"},
        {"en-US", "{0:D}", {int64_t{-9223372036854775807LL - 1}}, "-9223372036854775808"},
        {"en-US", "{0}", {uint64_t{18446744073709551615ULL}}, "18446744073709551615"},
        {"en-US", "{0:X4}", {255}, "00FF"},
        {"en-US", "{0:x}", {255}, "ff"},
        // grouped and fixed; halves round away from zero
        {"en-US", "{0:N0}", {1234567}, "1,234,567"},
        {"en-US", "{0:N0}", {1234.5}, "1,235"},
        {"en-US", "{0:N0}", {-1234.5}, "-1,235"},
        {"en-US", "{0:N}", {0.005}, "0.01"},
        {"en-US", "{0:N2}", {2.675}, "2.68"},
        {"en-US", "{0:F1}", {2.25}, "2.3"},
        {"en-US", "{0:F1}", {0.05f}, "0.1"},
        {"en-US", "{0:F2}", {-0.001}, "0.00"},
        {"en-US", "{0:F0}", {999.5}, "1000"},
        {"en-US", "{0:F3}", {12}, "12.000"},
        // percent
        {"en-US", "{0:P0}", {0.125}, "13%"},
        {"en-US", "{0:P1}", {0.5}, "50.0%"},
        {"en-US", "{0:P}", {12.3456}, "1,234.56%"},
        // general form: 15 digits for a double, 7 for a float
        {"en-US", "{0}", {0.1 + 0.2}, "0.3"},
        {"en-US", "{0}", {1.0f / 3.0f}, "0.3333333"},
        {"en-US", "{0}", {1e20}, "1E+20"},
        {"en-US", "{0}", {0.0001}, "0.0001"},
        {"en-US", "{0}", {0.00001}, "1E-05"},
        {"en-US", "{0:G3}", {1234.5}, "1.23E+03"},
        {"en-US", "{0:E2}", {1234}, "1.23E+003"},
        // custom patterns
        {"en-US", "{0:00}", {5}, "05"},
        {"en-US", "{0:#,##0.00}", {1234.5}, "1,234.50"},
        {"en-US", "{0:0.#}", {2.0}, "2"},
        {"en-US", "{0:0.#%}", {0.256}, "25.6%"},
        {"en-US", "{0:'No.'0}", {3}, "No.3"},
        // cultures
        {"de-DE", "{0:N2}", {1234.5}, "1.234,50"},
        {"de-DE", "{0}", {0.5}, "0,5"},
        {"de-DE", "{0:P0}", {0.5}, "50\xC2\xA0%"},
        {"fr-FR", "{0:N0}", {1234567}, "1\xE2\x80\xAF" "234\xE2\x80\xAF" "567"},
        {"zh-CN", "{0:N1}", {1234.5}, "1,234.5"},
        {"zh-TW", "{0:P0}", {1}, "100%"},
    };
    for (const Case& c : cases) {
        // The culture and format are printed on failure, as they identify the row.
        EXPECT_EQ(StringFormat::Format(Culture(c.culture), c.format, c.args), c.expected)
            << c.culture << " \"" << c.format << "\"";
    }
}

TEST(StringFormat, RejectsFormatsThatDoNotFitTheirArguments) {
    struct Bad {
        const char* format;
        std::vector<FormatArg> args;
    };
    // Each row breaks one rule while the rest of it stays valid. For D and X the format itself is
    // fine and the argument is at fault: 1.5 is not an integer.
    const Bad cases[] = {
        {"{1}", {1}},          // a place beyond the arguments
        {"{0}", {}},           // no arguments at all
        {"a { b", {1}},        // an open brace
        {"a } b", {1}},        // a lone closing brace
        {"{x}", {1}},          // no index
        {"{0,}", {1}},         // alignment without digits
        {"{0", {1}},           // never closed
        {"{0:N2", {1}},        // format part never closed
        {"{0:D2}", {1.5}},     // D needs an integer
        {"{0:X}", {1.5}},      // so does X
        {"{0:Q}", {1}},        // no such format
        {"{0:0'x}", {1}},      // open quote
        {"{0:0 x 0}", {1}},    // text between digits
    };
    for (const Bad& c : cases) {
        // The culture is passed explicitly, so the outcome does not depend on which one is
        // current.
        EXPECT_THROW(StringFormat::Format(CultureInfo::Invariant(), c.format, c.args), FormatException) << c.format;
    }
}

TEST(StringFormat, UsesTheCurrentCultureByDefault) {
    // The decimal sign shows which culture was picked up: 1.5 prints as "1,5" here and as "1.5"
    // after the switch.
    CultureInfo::SetCurrent(Culture("de-DE"));
    EXPECT_EQ(StringFormat::Format("{0:F1}", {1.5}), "1,5");
    // The setting outlasts the test, so en-US is what later code in the same process finds.
    CultureInfo::SetCurrent(Culture("en-US"));
    EXPECT_EQ(StringFormat::Format("{0:F1}", {1.5}), "1.5");
}

}  // namespace
