#pragma once

// Pull reader of JSON text. Each Read() advances to the next token of the document and exposes its
// kind (Token) and value. Comments and single-quoted strings are accepted; the top-level value must
// be an object or an array; several documents may follow each other in one text.
//
// Numbers with a fraction or an exponent read as Float when they fit a float, else as Double;
// integers as Int, else Long; an integer beyond the 64-bit range as the nearest Double; a number
// beyond the double range as the Int 0. A complete number at the very end of the text is still
// read (so a bare top-level number is an invalid token, not an empty text).
//
// Text is UTF-8. A \u escape gives one UTF-16 unit: a high and a low surrogate escaped one after the
// other become one character, a lone surrogate is kept as its three-byte form so that it is written
// back unchanged. A byte that is not part of a valid UTF-8 sequence reads as U+FFFD.

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "json/JsonException.h"

namespace Plume::Data::Json {

namespace Detail {
class TreeBuilder;
}

// The token kinds the reader exposes.
enum class JsonToken : int {
    None = 0,
    ObjectStart = 1,
    PropertyName = 2,
    ObjectEnd = 3,
    ArrayStart = 4,
    ArrayEnd = 5,
    Int = 6,
    Long = 7,
    Float = 8,
    Double = 9,
    String = 10,
    Boolean = 11,
    Null = 12,
};

// Grammar symbols of the parser; single characters are their own character codes.
enum class ParserToken : int {
    None = 65536,
    Number,
    True,
    False,
    Null,
    CharSeq,
    Char,
    Text,
    Object,
    ObjectPrime,
    Pair,
    PairRest,
    Array,
    ArrayPrime,
    Value,
    ValueRest,
    String,
    End,
    Epsilon,
};

// The value of the current token: int32 (Int), int64 (Long), float (Float), double (Double),
// string (String, PropertyName), bool (Boolean); monostate otherwise.
using JsonReaderValue = std::variant<std::monostate, int32_t, int64_t, float, double, std::string, bool>;

class JsonReader {
public:
    // Reads text that the caller keeps alive for the reader's life.
    explicit JsonReader(std::string_view text);
    // Reads a text the reader owns.
    explicit JsonReader(std::string&& text);
    explicit JsonReader(const char* text);  // nullptr: std::invalid_argument
    // Reads everything a caller's stream holds (the stream is not owned). nullptr: std::invalid_argument.
    explicit JsonReader(std::istream* source);
    ~JsonReader();
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // Advances to the next token; false at the end of the input. Errors raise JsonException.
    bool Read();
    // Reads the next value whole into the token tree builder; false at the end of the input.
    bool ReadInto(Detail::TreeBuilder& builder);
    void Close();

    JsonToken Token() const { return token_; }
    JsonReaderValue Value() const;

    // Typed views of the current value (valid for the matching Token).
    int32_t IntValue() const { return int_; }
    int64_t LongValue() const { return long_; }
    float FloatValue() const { return float_; }
    double DoubleValue() const { return double_; }
    bool BoolValue() const { return bool_; }
    // String and PropertyName text; valid until the next Read().
    std::string_view StringValue() const { return string_; }

    bool EndOfInput() const { return endOfInput_; }
    bool EndOfJson() const { return endOfJson_; }

    bool SkipNonMembers = true;

    bool AllowComments() const;
    void SetAllowComments(bool allow);
    bool AllowSingleQuotedStrings() const;
    void SetAllowSingleQuotedStrings(bool allow);

private:
    class Lexer;
    class TreeReader;

    template <class Handler>
    bool Run(Handler& handler);
    void Init();
    bool Fetch();
    void FetchInside();
    void ReadStringWhole();
    void ConvertNumber();
    void ResetState();
    void AfterValue();

    // What the grammar expects next: the non-terminal on top of the LL(1) parse stack. The rest of
    // that stack is fixed by the open containers, kept in containers_.
    enum class Expect : uint8_t { Text, ArrayFirst, ValueRest, Value, ObjectFirst, PairRest, Pair, Colon, Done };

    std::string owned_;
    std::unique_ptr<Lexer> lexer_;
    uint8_t containers_[kMaxJsonDepth];  // 1 for an array, 0 for an object
    Expect expect_ = Expect::Text;
    uint8_t input_ = 0;
    int depth_ = 0;
    bool started_ = false;
    bool endOfJson_ = false;
    bool endOfInput_ = false;

    JsonToken token_ = JsonToken::None;
    int32_t int_ = 0;
    int64_t long_ = 0;
    float float_ = 0;
    double double_ = 0;
    bool bool_ = false;
    std::string_view string_;
};

}  // namespace Plume::Data::Json
