/*
 * Pulls JSON text through JsonReader one token at a time and checks the tokens, their values and
 * the error messages. Most table cases go through Tokens, which flattens a whole input into
 * strings, or ErrorOf, which runs Tokens and keeps only the message of a JsonException. Other
 * tests call Read themselves, because they need exact values, options set before the first Read,
 * or the end flags between two documents. A value accessor is meaningful only for the token the
 * latest Read produced, so each test looks at Token or knows the input before asking for a value.
 */
#include "json/JsonReader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "json/JsonException.h"

namespace Plume::Data::Json {
namespace {

// Reads the whole text and describes each token as "Kind" or "Kind:value".
std::vector<std::string> Tokens(std::string_view text) {
    JsonReader reader(text);
    std::vector<std::string> out;
    while (reader.Read()) {
        switch (reader.Token()) {
            case JsonToken::ObjectStart: out.push_back("{"); break;
            case JsonToken::ObjectEnd: out.push_back("}"); break;
            case JsonToken::ArrayStart: out.push_back("["); break;
            case JsonToken::ArrayEnd: out.push_back("]"); break;
            // Property names get their own prefix, so a name can be told from a string value with
            // the same characters.
            case JsonToken::PropertyName: out.push_back("P:" + std::string(reader.StringValue())); break;
            case JsonToken::String: out.push_back("S:" + std::string(reader.StringValue())); break;
            case JsonToken::Int: out.push_back("I:" + std::to_string(reader.IntValue())); break;
            case JsonToken::Long: out.push_back("L:" + std::to_string(reader.LongValue())); break;
            // std::to_string prints six decimals, so a tiny number such as 1e-50 shows as
            // 0.000000. These cases check the kind of token more than its precise value.
            case JsonToken::Float: out.push_back("F:" + std::to_string(reader.FloatValue())); break;
            case JsonToken::Double: out.push_back("D:" + std::to_string(reader.DoubleValue())); break;
            case JsonToken::Boolean: out.push_back(reader.BoolValue() ? "B:true" : "B:false"); break;
            case JsonToken::Null: out.push_back("null"); break;
            case JsonToken::None: out.push_back("none"); break;
        }
    }
    return out;
}

// An empty result means the text was read to its end without a JsonException. Tokens read before
// the error are discarded.
std::string ErrorOf(std::string_view text) {
    try {
        Tokens(text);
    } catch (const JsonException& e) {
        return e.what();
    }
    return "";
}

using V = std::vector<std::string>;

TEST(JsonReaderTest, TokenSequences) {
    struct Case {
        const char* text;
        V tokens;
    };
    // The number cases sit on type boundaries. 2147483647 is the last Int and 2147483648 the first
    // Long. 1e40 is too large for a float and becomes a Double, 1e-50 underflows to a Float of
    // zero, and 1e400, too large even for a double, reads as Int 0. A second document may follow
    // the first, as in [1] [2].
    const Case cases[] = {
        {"", {}},
        {" \t\r\n ", {}},
        {"// only a comment", {}},
        {"/* block */", {}},
        {"[1,2]", {"[", "I:1", "I:2", "]"}},
        {"{\"a\":[1,true],\"b\":null}", {"{", "P:a", "[", "I:1", "B:true", "]", "P:b", "null", "}"}},
        {"['a', \"b\"]", {"[", "S:a", "S:b", "]"}},
        {"['say \"hi\"']", {"[", "S:say \"hi\"", "]"}},
        {"[\"it\\'s\"]", {"[", "S:it's", "]"}},
        {"[\"\"]", {"[", "S:", "]"}},
        {"{}", {"{", "}"}},
        {"[[],{}]", {"[", "[", "]", "{", "}", "]"}},
        {"[1] [2]", {"[", "I:1", "]", "[", "I:2", "]"}},
        {"[ // note\n 1 /* two */ ]", {"[", "I:1", "]"}},
        {"[2147483647,2147483648,-2147483648,-2147483649]",
         {"[", "I:2147483647", "L:2147483648", "I:-2147483648", "L:-2147483649", "]"}},
        {"[9223372036854775807,-9223372036854775808]",
         {"[", "L:9223372036854775807", "L:-9223372036854775808", "]"}},
        {"[1.5,1e40,1e-50,0]", {"[", "F:1.500000", "D:10000000000000000303786028427003666890752.000000",
                                "F:0.000000", "I:0", "]"}},
        {"[1e400]", {"[", "I:0", "]"}},
        {"[true ,false\t,null\n]", {"[", "B:true", "B:false", "null", "]"}},
    };
    for (const auto& c : cases) {
        // Adds the input to a failure message, as the table rows have no names.
        EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
    }
}

TEST(JsonReaderTest, IntegersBeyondSixtyFourBitsReadAsDoubles) {
    // The first two numbers lie just one step outside the int64_t range on either side, so neither
    // can be a Long.
    JsonReader reader(std::string_view("[9223372036854775808,-9223372036854775809,123456789012345678901234]"));
    // This Read takes the opening bracket; the numbers start with the next one.
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.Token(), JsonToken::Double);
    // Exact comparison works here because 2 to the power 63 is representable as a double.
    EXPECT_EQ(reader.DoubleValue(), 9223372036854775808.0);
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.Token(), JsonToken::Double);
    EXPECT_EQ(reader.DoubleValue(), -9223372036854775809.0);
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.Token(), JsonToken::Double);
    // Allows a few units in the last place, unlike the exact checks above.
    EXPECT_DOUBLE_EQ(reader.DoubleValue(), 1.23456789012345678901234e23);
}

// Every fraction reads as the float nearest to its text (checked against the standard parser over
// many texts, short and long, with small and large exponents).
TEST(JsonReaderTest, FractionsReadAsNearestFloat) {
    // A fixed seed gives the same 20000 numbers on every run, so a failure can be repeated.
    uint64_t state = 12345;
    auto next = [&state] {
        // Unsigned overflow wraps, which this generator relies on. Only the upper 31 bits are
        // returned, because the low bits of such a generator repeat after short periods.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 33;
    };
    for (int i = 0; i < 20000; ++i) {
        const bool shortText = i % 4 < 2;  // few digits: within a float's exact range
        std::string digits = std::to_string(next() % (shortText ? 1000 : 100000000));
        // Up to two zeros are put in front, so fractions such as .007 occur as well.
        std::string fraction = std::string(next() % 3, '0') + std::to_string(next() % (shortText ? 1000 : 100000));
        // Ranges from -15 to 15. With at most eight digits before the point, the magnitude stays
        // below 1e23, well inside the range of a float, so the token is expected to be Float each
        // time.
        int exponent = static_cast<int>(next() % 31) - 15;
        // The sign and the exponent depend on i: 0 gives a positive number without an exponent, 1
        // a negative number with one. The decimal point is always there, so no case is read as an
        // integer.
        std::string number = (i % 2 ? "-" : "") + digits + "." + fraction + (i % 3 ? "e" + std::to_string(exponent) : "");
        std::string text = "[" + number + "]";
        JsonReader reader{std::string_view(text)};
        ASSERT_TRUE(reader.Read());
        ASSERT_TRUE(reader.Read());
        float expected = 0;
        // Works on the bare number, without the brackets the reader needs around it.
        std::from_chars(number.data(), number.data() + number.size(), expected);
        // Stops at the first mismatch and prints the number, which keeps one fault from being
        // reported thousands of times.
        ASSERT_EQ(reader.Token(), JsonToken::Float) << number;
        ASSERT_EQ(reader.FloatValue(), expected) << number;
    }
}

TEST(JsonReaderTest, ErrorMessages) {
    struct Case {
        const char* text;
        const char* message;
    };
    // An invalid token is quoted either as a character code, such as 93 for the closing bracket,
    // or by a name such as Number or True. An invalid character is quoted as itself, and é appears
    // whole although it takes several bytes. Input that ends too early has a message of its own. A
    // bare value such as 1 or true is not accepted at the top level.
    const Case cases[] = {
        {"[1,]", "Invalid token '93' in input string"},
        {"[1 2]", "Invalid token 'Number' in input string"},
        {"1 ", "Invalid token 'Number' in input string"},
        {"1", "Invalid token 'Number' in input string"},
        {"true", "Invalid token 'True' in input string"},
        {"\"a\"", "Invalid token '34' in input string"},
        {"{\"a\" 1}", "Invalid token 'Number' in input string"},
        {"{\"a\":1,}", "Invalid token '125' in input string"},
        {"{1 :2}", "Invalid token 'Number' in input string"},
        {"[1:2]", "Invalid character ':' in input string"},
        {"{\"a\"::1}", "Invalid token '58' in input string"},
        {"[,]", "Invalid token '44' in input string"},
        {"[01]", "Invalid character '1' in input string"},
        {"[1.]", "Invalid character ']' in input string"},
        {"[+1]", "Invalid character '+' in input string"},
        {"[.5]", "Invalid character '.' in input string"},
        {"[1e]", "Invalid character ']' in input string"},
        {"[-x]", "Invalid character 'x' in input string"},
        {"[tru", "Input doesn't evaluate to proper JSON text"},
        {"[trux]", "Invalid character 'x' in input string"},
        {"[truex]", "Invalid character 'x' in input string"},
        {"[\"a\\x\"]", "Invalid character 'x' in input string"},
        {"[\"\\u12G4\"]", "Invalid character 'G' in input string"},
        {"[/x]", "Invalid character 'x' in input string"},
        {"[1] x", "Invalid character 'x' in input string"},
        {"[1", "Input doesn't evaluate to proper JSON text"},
        {"[\"abc", "Input doesn't evaluate to proper JSON text"},
        {"{\"a\":", "Input doesn't evaluate to proper JSON text"},
        {"[1] [", "Input doesn't evaluate to proper JSON text"},
        {"[/* open", "Input doesn't evaluate to proper JSON text"},
        {"[@]", "Invalid character '@' in input string"},
        {"[é]", "Invalid character 'é' in input string"},
    };
    for (const auto& c : cases) {
        // A case that is wrongly accepted fails as well, because ErrorOf then returns an empty
        // string.
        EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
    }
}

TEST(JsonReaderTest, OptionsRejectCommentsAndSingleQuotes) {
    JsonReader comments(std::string_view("[1 // x\n]"));
    comments.SetAllowComments(false);
    // Takes the opening bracket. The next Read, which would otherwise deliver 1, is the one that
    // fails on the comment after the number.
    EXPECT_TRUE(comments.Read());
    try {
        comments.Read();
        FAIL() << "comment accepted";
    } catch (const JsonException& e) {
        EXPECT_STREQ(e.what(), "Invalid character '/' in input string");
    }
    JsonReader quotes(std::string_view("['a']"));
    quotes.SetAllowSingleQuotedStrings(false);
    try {
        // Takes the bracket, so the quoted string is met by the second call at the latest.
        quotes.Read();
        quotes.Read();
        FAIL() << "single quote accepted";
    } catch (const JsonException& e) {
        EXPECT_STREQ(e.what(), "Invalid character ''' in input string");
    }
}

TEST(JsonReaderTest, StringEscapesAndUtf8) {
    struct Case {
        const char* text;
        std::string value;
    };
    // The pair D83D DE00 combines to 0x10000 + 0xF400 + 0x200 = 0x1F600, which is F0 9F 98 80 in
    // UTF-8. A raw encoded surrogate is treated differently from an escaped one: each of its three
    // bytes becomes U+FFFD. Some literals are split in two because a hex escape would otherwise
    // swallow a following letter such as b or A.
    const Case cases[] = {
        {R"(["\"\\\/\b\f\n\r\t"])", "\"\\/\b\f\n\r\t"},
        {R"(["\u00e9\u00E9"])", "\xC3\xA9\xC3\xA9"},
        {R"(["\u4E2D"])", "\xE4\xB8\xAD"},
        {R"(["\uD83D\uDE00"])", "\xF0\x9F\x98\x80"},
        {R"(["\uD83D"])", "\xED\xA0\xBD"},           // a lone high surrogate keeps its three-byte form
        {R"(["\uDE00x"])", "\xED\xB8\x80x"},          // a lone low surrogate too
        {R"(["\uD83D\u0041"])", "\xED\xA0\xBD" "A"},  // a high surrogate not followed by a low one
        {"[\"\xE4\xB8\xAD\"]", "\xE4\xB8\xAD"},        // raw UTF-8 passes
        {"[\"a\xFF" "b\"]", "a\xEF\xBF\xBD" "b"},     // a stray byte reads as U+FFFD
        {"[\"\xED\xA0\x80\"]", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // raw encoded surrogate
        {"[\"tab\tline\nend\"]", "tab\tline\nend"},  // control characters are taken unchanged
        {"[\"\\u0000\"]", std::string(1, '\0')},
    };
    for (const auto& c : cases) {
        JsonReader reader{std::string_view(c.text)};
        ASSERT_TRUE(reader.Read()) << c.text;
        ASSERT_TRUE(reader.Read()) << c.text;
        EXPECT_EQ(reader.Token(), JsonToken::String) << c.text;
        EXPECT_EQ(reader.StringValue(), c.value) << c.text;
    }
}

TEST(JsonReaderTest, EndFlagsAndSeveralDocuments) {
    JsonReader reader(std::string("{\"a\":1}\n[2]"));
    ASSERT_TRUE(reader.Read());  // {
    ASSERT_TRUE(reader.Read());  // a
    ASSERT_TRUE(reader.Read());  // 1
    ASSERT_TRUE(reader.Read());  // }
    // The first document is closed, but [2] is still unread, so only one of the two flags is set.
    EXPECT_TRUE(reader.EndOfJson());
    EXPECT_FALSE(reader.EndOfInput());
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.Token(), JsonToken::ArrayStart);
    // Cleared again as soon as the next document begins.
    EXPECT_FALSE(reader.EndOfJson());
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.Token(), JsonToken::ArrayEnd);
    // Already true after the final bracket, before any Read has returned false.
    EXPECT_TRUE(reader.EndOfInput());
    EXPECT_FALSE(reader.Read());
    // Reading past the end keeps returning false and doesn't throw.
    EXPECT_FALSE(reader.Read());
    reader.Close();
    // A second Close must do no harm, and Read after it still returns false.
    reader.Close();
    EXPECT_FALSE(reader.Read());
}

TEST(JsonReaderTest, ValueVariantAndStreamSource) {
    std::istringstream stream("[\"x\", 7, 2.5]");
    JsonReader reader(&stream);
    ASSERT_TRUE(reader.Read());
    // Brackets carry no value, so the variant holds monostate.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(reader.Value()));
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(std::get<std::string>(reader.Value()), "x");
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(std::get<int32_t>(reader.Value()), 7);
    ASSERT_TRUE(reader.Read());
    // 2.5 has a fraction that fits a float, so the variant holds a float; asking for a double here
    // would throw.
    EXPECT_EQ(std::get<float>(reader.Value()), 2.5f);
    // The cast selects the constructor under test, as a bare nullptr doesn't say which pointer
    // type is meant.
    EXPECT_THROW(JsonReader(static_cast<std::istream*>(nullptr)), std::invalid_argument);
    EXPECT_THROW(JsonReader(static_cast<const char*>(nullptr)), std::invalid_argument);
}

TEST(JsonReaderTest, NestingLimit) {
    std::string ok = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    // Exactly at the limit every bracket is accepted, giving one token to open and one to close
    // each level.
    EXPECT_EQ(Tokens(ok).size(), 2u * kMaxJsonDepth);
    // One level more, with all brackets matched, so the depth is the only thing that can be
    // rejected.
    std::string deep = std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']');
    EXPECT_EQ(ErrorOf(deep), "Input nests deeper than 512 levels");
    std::string mixed;
    // The loop includes the limit itself and so opens one object too many, which shows that
    // objects count towards the depth like arrays.
    for (int i = 0; i <= kMaxJsonDepth; ++i) mixed += "{\"a\":";
    EXPECT_EQ(ErrorOf(mixed + "1"), "Input nests deeper than 512 levels");
    // None of these brackets is closed, yet the depth error is reported and not the early end of
    // the input: the limit is applied while the levels are being opened.
    EXPECT_EQ(ErrorOf(std::string(100000, '[')), "Input nests deeper than 512 levels");
}

}  // namespace
}  // namespace Plume::Data::Json
