/*
 * Checks the exact text a JsonWriter produces for numbers, strings and containers, and the calls
 * it refuses. Value tests go through ValueText, which writes one value inside an array and cuts
 * the brackets off. Some of them put the brackets back and feed the text to a JsonReader, so
 * writer and reader are held to the same forms. The other tests drive a writer directly, for
 * layout, order of calls, sinks, indent and depth. A writer takes one document, and needs a Reset
 * before a second.
 */
#include "json/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

#include "json/JsonException.h"
#include "json/JsonReader.h"

namespace Plume::Data::Json {
namespace {

// The text of one value written inside an array, without the brackets.
template <class T>
std::string ValueText(T value) {
    JsonWriter writer;
    // The array is needed because a value at the top level throws. The deduced T decides how the
    // value is written: a float gets up to seven significant digits, a double up to 15.
    writer.WriteArrayStart();
    writer.Write(value);
    writer.WriteArrayEnd();
    std::string text = writer.ToString();
    return text.substr(1, text.size() - 2);
}

TEST(JsonWriterTest, FloatAndDoubleTexts) {
    struct FloatCase {
        float value;
        const char* text;
    };
    // A whole number in fixed form gets .0, as in 100.0, while the exponent form stays bare, as in
    // 1E+07. Seven digits are the limit: 1234567 stays fixed, 12345678 has eight and is rounded to
    // 1.234568E+07.
    const FloatCase floats[] = {
        {1.5f, "1.5"},       {100.0f, "100.0"},         {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"}, {1234567.0f, "1234567.0"}, {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"}, {0.00001f, "1E-05"},        {1e7f, "1E+07"},
        {-0.5f, "-0.5"},     {0.0f, "0.0"},
    };
    for (const auto& c : floats) EXPECT_EQ(ValueText(c.value), c.text) << c.text;
    struct DoubleCase {
        double value;
        const char* text;
    };
    const DoubleCase doubles[] = {
        {1.0 / 3.0, "0.333333333333333"},
        {100.0, "100.0"},
        {123456789012345.0, "123456789012345.0"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1e300, "1E+300"},
    };
    for (const auto& c : doubles) EXPECT_EQ(ValueText(c.value), c.text) << c.text;
}

// The exponent form starts below 1E-04: 0.0001 stays fixed and 0.00001 does not, and both read back
// as the value written.
TEST(JsonWriterTest, ExponentBoundaryReadsBack) {
    for (float value : {0.0001f, 0.00001f, 0.000123f, 1234567.0f, 12345678.0f}) {
        std::string text = "[";
        text += ValueText(value) + "]";
        JsonReader reader{std::string_view(text)};
        ASSERT_TRUE(reader.Read());
        ASSERT_TRUE(reader.Read());
        EXPECT_EQ(reader.Token(), JsonToken::Float) << text;
        // A few units in the last place are allowed because seven digits can lose part of the
        // value: 12345678 is written as 1.234568E+07 and reads back as 12345680, two float steps
        // away.
        EXPECT_FLOAT_EQ(reader.FloatValue(), value) << text;
    }
}

TEST(JsonWriterTest, NonFiniteNumbersAreWrittenAsNull) {
    EXPECT_EQ(ValueText(std::numeric_limits<float>::quiet_NaN()), "null");
    EXPECT_EQ(ValueText(std::numeric_limits<float>::infinity()), "null");
    EXPECT_EQ(ValueText(-std::numeric_limits<double>::infinity()), "null");
    // Rounding to nearest would give 1.79769313486232E+308, more than a double can hold, so the
    // last digit must be 1 for the text to stay in range.
    EXPECT_EQ(ValueText(std::numeric_limits<double>::max()), "1.79769313486231E+308");
}

TEST(JsonWriterTest, IntegerAndOtherTexts) {
    EXPECT_EQ(ValueText(int32_t{-42}), "-42");
    EXPECT_EQ(ValueText(int64_t{-9223372036854775807 - 1}), "-9223372036854775808");
    EXPECT_EQ(ValueText(uint64_t{18446744073709551615u}), "18446744073709551615");
    EXPECT_EQ(ValueText(true), "true");
    EXPECT_EQ(ValueText(static_cast<const char*>(nullptr)), "null");
}

TEST(JsonWriterTest, StringEscapes) {
    struct Case {
        std::string value;
        const char* text;
    };
    // A code point above U+FFFF becomes a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
    // upper ten bits give D83D and lower ten DE00. The values are std::string, passed on as views,
    // so that the last one can hold a zero byte.
    const Case cases[] = {
        {"plain / slash", "\"plain / slash\""},
        {"q\"b\\", "\"q\\\"b\\\\\""},
        {"\t\n\x01\b\f\r", "\"\\t\\n\\u0001\\b\\f\\r\""},
        {"\x7F", "\"\\u007F\""},
        {"\xC3\xA9", "\"\\u00E9\""},
        {"\xE4\xB8\xAD\xE6\x96\x87", "\"\\u4E2D\\u6587\""},
        {"\xF0\x9F\x98\x80", "\"\\uD83D\\uDE00\""},
        {"\xED\xA0\xBD", "\"\\uD83D\""},  // a lone surrogate kept by the reader
        {"a\xFF", "\"a\\uFFFD\""},        // not UTF-8
        {std::string(1, '\0'), "\"\\u0000\""},
    };
    for (const auto& c : cases) EXPECT_EQ(ValueText(std::string_view(c.value)), c.text) << c.text;
}

TEST(JsonWriterTest, EscapesReadBackUnchanged) {
    const std::string values[] = {"\xC3\xA9", "\xF0\x9F\x98\x80", "\xED\xA0\xBD", "\xED\xB8\x80", "\t\x01 \"\\"};
    for (const std::string& value : values) {
        std::string text = "[";
        text += ValueText(std::string_view(value)) + "]";
        JsonReader reader{std::string_view(text)};
        ASSERT_TRUE(reader.Read());
        ASSERT_TRUE(reader.Read());
        EXPECT_EQ(reader.StringValue(), value) << text;
    }
}

TEST(JsonWriterTest, LongStringsAcrossPieces) {
    std::string value;
    // Multiples of three add six bytes and the other steps three, 12000 bytes in all and 27000
    // characters once escaped. A sequence or an escape damaged at a cut would show in the value
    // read back.
    for (int i = 0; i < 3000; ++i) value += i % 3 ? "\xE4\xB8\xAD" : "a\n\xF0\x9F\x98\x80";
    std::string text = "[";
        text += ValueText(std::string_view(value)) + "]";
    JsonReader reader{std::string_view(text)};
    ASSERT_TRUE(reader.Read());
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.StringValue(), value);
}

void WriteExample(JsonWriter& writer) {
    writer.WriteObjectStart();
    writer.WritePropertyName("a");
    writer.Write(1);
    writer.WritePropertyName("b");
    writer.WriteArrayStart();
    writer.Write(true);
    writer.Write("x");
    writer.WriteArrayEnd();
    writer.WriteObjectEnd();
}

TEST(JsonWriterTest, CompactAndPrettyForms) {
    JsonWriter compact;
    WriteExample(compact);
    EXPECT_EQ(compact.ToString(), "{\"a\":1,\"b\":[true,\"x\"]}");

    JsonWriter pretty;
    pretty.PrettyPrint = true;
    WriteExample(pretty);
    EXPECT_EQ(pretty.ToString(), "{\n\t\"a\": 1,\n\t\"b\": [\n\t\ttrue,\n\t\t\"x\"\n\t]\n}");

    // An empty array is not folded to [] in pretty form: its end goes on a new line, indented for
    // the object around it.
    JsonWriter empty;
    empty.PrettyPrint = true;
    empty.WriteObjectStart();
    empty.WritePropertyName("e");
    empty.WriteArrayStart();
    empty.WriteArrayEnd();
    empty.WriteObjectEnd();
    EXPECT_EQ(empty.ToString(), "{\n\t\"e\": [\n\t]\n}");

    JsonWriter single;
    single.PrettyPrint = true;
    single.WriteObjectStart();
    single.WritePropertyName("k");
    single.Write(5);
    single.WriteObjectEnd();
    EXPECT_EQ(single.ToString(), "{\n\t\"k\": 5\n}");
}

TEST(JsonWriterTest, ValidationErrors) {
    struct Case {
        const char* name;
        std::function<void(JsonWriter&)> calls;
        const char* message;
    };
    // Each case breaks a rule with its last call, and the calls before it must be legal. Right
    // after an object start, a value and a container are both refused, but with different
    // messages.
    const Case cases[] = {
        {"value at the top", [](JsonWriter& w) { w.Write(1); }, "Can't add a value here"},
        {"value right after object start", [](JsonWriter& w) { w.WriteObjectStart(); w.Write(1); },
         "Can't add a value here"},
        {"object end after a property name",
         [](JsonWriter& w) { w.WriteObjectStart(); w.WritePropertyName("a"); w.WriteObjectEnd(); },
         "Can't close an object here"},
        {"array end in an object", [](JsonWriter& w) { w.WriteObjectStart(); w.WriteArrayEnd(); },
         "Can't close an array here"},
        {"object end in an array", [](JsonWriter& w) { w.WriteArrayStart(); w.WriteObjectEnd(); },
         "Can't close an object here"},
        {"container without a property",
         [](JsonWriter& w) { w.WriteObjectStart(); w.WriteArrayStart(); }, "Expected a property"},
        {"property in an array", [](JsonWriter& w) { w.WriteArrayStart(); w.WritePropertyName("a"); },
         "Can't add a property here"},
        {"two property names",
         [](JsonWriter& w) { w.WriteObjectStart(); w.WritePropertyName("a"); w.WritePropertyName("b"); },
         "Can't add a property here"},
        {"second document",
         [](JsonWriter& w) { w.WriteArrayStart(); w.WriteArrayEnd(); w.WriteObjectStart(); },
         "A complete JSON symbol has already been written"},
    };
    for (const auto& c : cases) {
        JsonWriter writer;
        try {
            c.calls(writer);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const JsonException& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
}

TEST(JsonWriterTest, ResetAllowsANewDocument) {
    JsonWriter writer;
    writer.WriteArrayStart();
    writer.WriteArrayEnd();
    // Without this the next start would throw, as in the "second document" case. The text of the
    // first document is dropped too.
    writer.Reset();
    writer.WriteObjectStart();
    writer.WriteObjectEnd();
    EXPECT_EQ(writer.ToString(), "{}");
}

TEST(JsonWriterTest, CallerSinks) {
    std::string builder = "x=";
    {
        // The writer appends to the caller's string, so the x= stays in front, and its own
        // ToString is empty. The sink is compared after the block, once the writer is destroyed.
        JsonWriter writer(&builder);
        WriteExample(writer);
        EXPECT_EQ(writer.ToString(), "");
    }
    EXPECT_EQ(builder, "x={\"a\":1,\"b\":[true,\"x\"]}");
    std::ostringstream stream;
    {
        JsonWriter writer(&stream);
        WriteExample(writer);
    }
    EXPECT_EQ(stream.str(), "{\"a\":1,\"b\":[true,\"x\"]}");
    EXPECT_THROW(JsonWriter(static_cast<std::string*>(nullptr)), std::invalid_argument);
}

TEST(JsonWriterTest, IndentValueRescales) {
    JsonWriter writer;
    writer.PrettyPrint = true;
    writer.WriteArrayStart();
    writer.SetIndentValue(2);  // one level of 1 becomes one level of 2
    writer.Write(1);
    writer.WriteArrayEnd();
    // The closing bracket has no indent, so leaving the level takes off the rescaled 2, not the 1
    // it was opened with.
    EXPECT_EQ(writer.ToString(), "[\n\t\t1\n]");
}

TEST(JsonWriterTest, NestingLimit) {
    JsonWriter writer;
    // Exactly kMaxJsonDepth open arrays are accepted; the next one throws.
    for (int i = 0; i < kMaxJsonDepth; ++i) writer.WriteArrayStart();
    EXPECT_THROW(writer.WriteArrayStart(), JsonException);
}

}  // namespace
}  // namespace Plume::Data::Json
