// The one-pass reading of a document (what JToken::Parse uses) against the same document built
// token by token from the pull reader: the same tree, names and number classes included, or the
// same error, for texts that reach every step of the grammar and every way a step can fail.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "json/JToken.h"
#include "json/JsonException.h"
#include "json/JsonReader.h"
#include "json/TreeBuilder.h"

namespace Plume::Data::Json {
namespace {

// Every token with its class, name and exact value (float and double by their bits).
void Describe(const JToken& token, std::string& out) {
    out += std::to_string(static_cast<int>(token.Kind()));
    if (token.HasName()) {
        out += '@';
        out += std::to_string(token.Name().size());
        out += ':';
        out += token.Name();
    }
    out += '=';
    switch (token.Kind()) {
        case JKind::Bool:
        case JKind::Int:
        case JKind::Long:
        case JKind::String: out += token.ToString(); break;
        case JKind::Float: out += std::to_string(std::bit_cast<uint32_t>(token.AsFloat())); break;
        case JKind::Double: out += std::to_string(std::bit_cast<uint64_t>(token.AsDouble())); break;
        case JKind::Object:
            out += '{';
            for (auto entry : static_cast<const JObject&>(token).Entries()) {
                out += entry.Key;
                out += ':';
                Describe(entry.Value, out);
                out += ',';
            }
            out += '}';
            break;
        case JKind::Array:
            out += '[';
            for (const JToken& item : static_cast<const JArray&>(token)) {
                Describe(item, out);
                out += ',';
            }
            out += ']';
            break;
        default: break;
    }
}

template <class Read>
std::string Outcome(Read read, std::string_view text, bool comments, bool singleQuotes) {
    try {
        JTokenPtr token = read(text, comments, singleQuotes);
        if (!token) return "no document";
        std::string out;
        Describe(*token, out);
        return out;
    } catch (const JsonException& e) {
        return std::string("error: ") + e.what();
    }
}

// Checks the text under every combination of the reader's options; returns the default outcome.
std::string ExpectSameOutcome(std::string_view text) {
    std::string first;
    for (int options = 0; options < 4; ++options) {
        const bool comments = (options & 1) == 0;
        const bool singleQuotes = (options & 2) == 0;
        const std::string whole = Outcome(Detail::ReadDocument, text, comments, singleQuotes);
        const std::string byTokens = Outcome(Detail::ReadDocumentByTokens, text, comments, singleQuotes);
        EXPECT_EQ(whole, byTokens) << "text: " << text << " comments " << comments << " single quotes "
                                   << singleQuotes;
        if (options == 0) first = whole;
    }
    return first;
}

TEST(DocumentReadTest, AgreesWithTheTokenReaderOnEveryStep) {
    const char* texts[] = {
        // No document, or nothing but space and comments.
        "", " \t\r\n\v\f", "// only a comment", "/* open", "/", "/x", "tru", "-", "1.", "\"abc",
        // The first token.
        "1", "1 ", "1x", "true", "nul", "null", "\"a\"", "'a'", "x", "\x01", "]", "}", ",", ":", "é",
        "\xFF",
        // Valid documents.
        "{}", "[]", " [ ] ", "{\"a\":1}", "[1,2.5,-3,1e3,-0.0,true,false,null,\"s\",'q',{},[]]",
        "{\"a\":{\"b\":[1,{\"c\":null}]},\"d\":\"\\u4E2D\\n\"}", "[\"\\uD83D\\uDE00\", \"\\uD83D\", \"a\\u0000b\"]",
        "[123456789012345678901234567890, 9223372036854775807, -9223372036854775808, 2147483648, -2147483649]",
        "[1e400, 1e-400, 0.1, 3.4028235e38, 16777217.0, 9007199254740993.0, 1.5e-45]",
        "{\"a\":1,\"b\":2,\"a\":3}", "{\"k\":[1],\"k\":{\"x\":true}}", "{'a':'b', \"c\" : 'd'}",
        "[ 1 , 2 ]", "{ \"a\" : 1 , \"b\" : [ ] }", "[1/*c*/,/*d*/2]//e", "[1// x\n]", "{/**/\"a\"/**/:/**/1/**/}",
        "[1,\n2]\n", "[\"\xE4\xB8\xAD\xFF\"]", "[\"tab\tline\"]",
        // After the document.
        "{}x", "{} x", "{}1", "{}1x", "{}tru", "{}trux", "{}[", "{}}", "{}/", "{}/x", "{}/*", "{}'",
        "{}\"", "[1][2]", "{} // end", "{}-", "{}-x",
        // Inside an array.
        "[", "[ ", "[1", "[1 ", "[1,", "[1,]", "[,]", "[1 2]", "[1:2]", "[1}", "[\"a\" \"b\"]", "[\"a\":1]",
        "[01]", "[1.]", "[+1]", "[.5]", "[1e]", "[1e+]", "[1e+x]", "[-x]", "[-]", "[trux]", "[truex]",
        "[t", "[f", "[n", "[fals]", "[nul]", "[\"a\\x\"]", "[\"\\u12G4\"]", "[\"\\u12", "[\"\\", "[/x]",
        "[/* open", "[// open", "[@]", "[é]", "[\x01]", "[}", "[{]", "[[]", "[1 true]", "[1 {}]",
        "[1 []]", "[1 'a']", "[1,,2]", "['a]", "[1 /x]", "[1]]",
        // Inside an object.
        "{", "{ ", "{\"a\"", "{\"a\" ", "{\"a\":", "{\"a\": ", "{\"a\":1", "{\"a\":1,", "{\"a\":1,}",
        "{\"a\" 1}", "{1:2}", "{1 :2}", "{true:1}", "{\"a\"::1}", "{\"a\",1}", "{\"a\":1 \"b\":2}",
        "{\"a\":1]", "{]", "{,}", "{:}", "{\"a\":}", "{\"a\":,}", "{\"a\":1,,}", "{'a", "{\"a", "{\"a\":\"b",
        "{\"a\":1 x}", "{\"a\" x}", "{x}", "{\"a\":[}", "{\"a\":{]}", "{\"a\"/x:1}", "{\"a\":1/x}",
        "{\"a\":1}}", "{\"a\":nul}", "{\"a\":-}", "{\"a\":1.e1}",
        // Keys that repeat at the same place, as the rows of a table do.
        "[{\"ab\":1},{\"ab\":2},{\"a\\u0062\":3},{\"ab\":4},{\"a\\\"b\":5},{\"ab\":6}]",
        "[{\"ab\":1},{\"abc\":2},{\"a\":3},{\"ab\":4}]", "[{\"ab\":1},{\"ab\"", "[{\"ab\":1},{\"ab",
        "[{\"ab\":1},{\"a", "[{\"ab\":1},{\"ab\\\":2}]", "[{\"ab\":1},{'ab':2}]", "[{\"ab\":1},{\"ab\"x}]",
        "[{\"\xC3\xA9\":1},{\"\xC3\xA9\":2}]", "[{\"a b\":1},{\"a b\":2},{\"a\tb\":3},{\"a\tb\":4}]",
        "[{\"\":1},{\"\":2},{\"\":3}]", "[{\"x\":1,\"x\":2},{\"x\":3,\"x\":4}]",
    };
    for (const char* text : texts) ExpectSameOutcome(text);
    // A few outcomes spelled out, so that agreeing on a wrong answer does not pass.
    EXPECT_EQ(ExpectSameOutcome(""), "no document");
    EXPECT_EQ(ExpectSameOutcome("tru"), "no document");
    EXPECT_EQ(ExpectSameOutcome("[1,]"), "error: Invalid token '93' in input string");
    EXPECT_EQ(ExpectSameOutcome("{}x"), "error: Invalid character 'x' in input string");
    EXPECT_EQ(ExpectSameOutcome("{\"a\":1"), "error: Input doesn't evaluate to proper JSON text");
}

TEST(DocumentReadTest, AgreesOnNestingAtTheLimit) {
    for (int depth : {kMaxJsonDepth - 1, kMaxJsonDepth, kMaxJsonDepth + 1}) {
        std::string arrays = std::string(depth, '[') + std::string(depth, ']');
        std::string objects;
        for (int i = 0; i < depth; ++i) objects += "{\"a\":";
        objects += "1" + std::string(depth, '}');
        const std::string expectTooDeep = "error: Input nests deeper than 512 levels";
        EXPECT_EQ(ExpectSameOutcome(arrays) == expectTooDeep, depth > kMaxJsonDepth) << depth;
        EXPECT_EQ(ExpectSameOutcome(objects) == expectTooDeep, depth > kMaxJsonDepth) << depth;
        // Cut short at the deepest point.
        ExpectSameOutcome(std::string(depth, '['));
    }
}

// Texts made of random pieces of JSON: mostly broken, often in several places, which is where the
// order of the checks shows.
TEST(DocumentReadTest, AgreesOnRandomPieces) {
    const char* pieces[] = {"{", "}", "[", "]", ",", ":", " ", "\n", "\"k\"", "\"a\\n\"", "'q'", "\"\\u4E2D\"",
                            "1", "-2", "3.5", "1e9", "12345678901", "99999999999999999999", "true", "false",
                            "null", "tru", "/*c*/", "//c\n", "x", "\"", "\\", "é", "\xFF", "0", "-", ".", "e"};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(1, 24);
    for (int i = 0; i < 4000; ++i) {
        // Mostly a container first, so that most texts get past the first token.
        std::string text = i % 4 == 0 ? "" : (i % 2 ? "{" : "[");
        for (int n = length(random); n > 0; --n) text += pieces[piece(random)];
        ExpectSameOutcome(text);
        if (::testing::Test::HasFailure()) break;
    }
}

TEST(DocumentReadTest, ReaderGoesOnAfterAWholeDocument) {
    JsonReader reader(std::string_view("{\"a\":1} [2] x"));
    Detail::TreeBuilder builder;
    ASSERT_TRUE(reader.ReadInto(builder));
    EXPECT_EQ(builder.TakeRoot()->ToString(), "{\"a\":1}");
    EXPECT_EQ(reader.Token(), JsonToken::ObjectEnd);
    EXPECT_TRUE(reader.EndOfJson());
    EXPECT_FALSE(reader.EndOfInput());
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.Token(), JsonToken::ArrayStart);
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.IntValue(), 2);
    // The look-ahead after the second document meets the stray character.
    EXPECT_THROW(reader.Read(), JsonException);

    // A reader inside the token stream reads the rest of the current document into the builder.
    JsonReader inside(std::string_view("[[1,2],[3]]"));
    ASSERT_TRUE(inside.Read());
    ASSERT_TRUE(inside.Read());
    Detail::TreeBuilder rest;
    rest.OnOpen(inside);
    ASSERT_TRUE(inside.ReadInto(rest));
    EXPECT_EQ(rest.TakeRoot()->ToString(), "[1,2]");
}

}  // namespace
}  // namespace Plume::Data::Json
