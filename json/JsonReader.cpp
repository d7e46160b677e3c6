#include "json/JsonReader.h"

#include <algorithm>
#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "json/JsonException.h"
#include "json/NumberText.h"
#include "json/TreeBuilder.h"
#include "json/Utf8.h"

namespace Plume::Data::Json {

namespace {

// Grammar symbols, compact. Terminals first (they are also the lexer's tokens).
enum Sym : uint8_t {
    kLBrace,
    kRBrace,
    kLBracket,
    kRBracket,
    kComma,
    kColon,
    kQuote,
    kNumber,
    kTrue,
    kFalse,
    kNull,
    kCharSeq,
    // Non-terminals.
    kText,
    kObject,
    kObjectPrime,
    kPair,
    kPairRest,
    kArray,
    kArrayPrime,
    kValue,
    kValueRest,
    kString,
    kEnd,
};

// The name an error gives a token: the decimal character code of a one-character token, else the
// grammar symbol's name.
std::string SymbolName(uint8_t symbol) {
    switch (symbol) {
        case kLBrace: return "123";
        case kRBrace: return "125";
        case kLBracket: return "91";
        case kRBracket: return "93";
        case kComma: return "44";
        case kColon: return "58";
        case kQuote: return "34";
        case kNumber: return "Number";
        case kTrue: return "True";
        case kFalse: return "False";
        case kNull: return "Null";
        case kCharSeq: return "CharSeq";
        default: return "None";
    }
}

[[noreturn]] void InvalidToken(uint8_t symbol) {
    throw JsonException("Invalid token '" + SymbolName(symbol) + "' in input string");
}

inline bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Value of each byte as a hex digit, -1 for the others.
constexpr auto kHexValues = [] {
    std::array<int8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        table[i] = static_cast<int8_t>(i >= '0' && i <= '9'   ? i - '0'
                                       : i >= 'a' && i <= 'f' ? i - 'a' + 10
                                       : i >= 'A' && i <= 'F' ? i - 'A' + 10
                                                              : -1);
    }
    return table;
}();

inline int HexValue(unsigned char c) { return kHexValues[c]; }

// The one-character tokens by byte, and the double quote that opens a string.
constexpr uint8_t kNotPunctuation = 0xFF;
constexpr auto kPunctuation = [] {
    std::array<uint8_t, 256> table{};
    table.fill(kNotPunctuation);
    table[','] = kComma;
    table[':'] = kColon;
    table['{'] = kLBrace;
    table['}'] = kRBrace;
    table['['] = kLBracket;
    table[']'] = kRBracket;
    table['"'] = kQuote;
    return table;
}();

}  // namespace

// Tokenizer over the UTF-8 text. Next() returns false at the end of the input (between tokens, or
// inside an unfinished token, which is then lost). A string is delivered as three tokens: the
// opening quote, its content (CharSeq, possibly empty) and the closing quote.
class JsonReader::Lexer {
public:
    Lexer(const char* begin, const char* end) : p_(begin), end_(end) {}

    bool allowComments = true;
    bool allowSingleQuotes = true;

    uint8_t token = kEnd;
    std::string_view text;  // the text of the last Number or CharSeq
    // Of the last Number: a fraction or exponent, its sign, and the integer digits' value
    // (exact when magnitudeExact).
    bool hasFraction = false;
    bool negative = false;
    bool magnitudeExact = false;
    uint64_t magnitude = 0;
    bool digitsExact = false;
    uint64_t digits_ = 0;
    int decimalExponent = 0;

    // After an opening quote: the content and the closing quote in one step (the CharSeq and
    // quote tokens that Next would give one by one). False at the end of the input.
    // Returns the content (in registers: no store and reload on the way to the caller), with a
    // null data pointer at the end of the input.
    std::string_view StringWhole() {
        const std::string_view content = LexString();
        if (!content.data()) return content;
        ++p_;
        stringState_ = kOutside;
        token = kQuote;
        return content;
    }

    // The next token when it is a one-character token or a string's opening double quote right at
    // the cursor (compact text): what Next would give, without its dispatch. False: call Next.
    bool NextPunctuation() {
        if (stringState_ != kOutside || p_ == end_) return false;
        const uint8_t symbol = kPunctuation[static_cast<unsigned char>(*p_)];
        if (symbol == kNotPunctuation) return false;
        ++p_;
        if (symbol == kQuote) {
            quote_ = '"';
            stringState_ = kContent;
        }
        token = symbol;
        return true;
    }

    bool Next() {
        if (stringState_ != kOutside) {
            if (stringState_ == kContent) return LexStringContent();
            // The closing quote, already found by LexStringContent.
            ++p_;
            stringState_ = kOutside;
            token = kQuote;
            return true;
        }
        for (;;) {
            if (p_ == end_) return false;
            // One dispatch on the byte: white space, the one-character tokens, numbers, strings,
            // words and comments.
            switch (static_cast<unsigned char>(*p_)) {
                case ' ':
                case '\t':
                case '\n':
                case '\v':
                case '\f':
                case '\r':
                    ++p_;
                    continue;
                case '"':
                    ++p_;
                    quote_ = '"';
                    stringState_ = kContent;
                    token = kQuote;
                    return true;
                case ',': ++p_; token = kComma; return true;
                case ':': ++p_; token = kColon; return true;
                case '{': ++p_; token = kLBrace; return true;
                case '}': ++p_; token = kRBrace; return true;
                case '[': ++p_; token = kLBracket; return true;
                case ']': ++p_; token = kRBracket; return true;
                case '-':
                case '0':
                case '1':
                case '2':
                case '3':
                case '4':
                case '5':
                case '6':
                case '7':
                case '8':
                case '9': return LexNumber();
                case '\'':
                    if (!allowSingleQuotes) InvalidChar(p_);
                    ++p_;
                    quote_ = '\'';
                    stringState_ = kContent;
                    token = kQuote;
                    return true;
                case 't': return LexWord("true", kTrue);
                case 'f': return LexWord("false", kFalse);
                case 'n': return LexWord("null", kNull);
                case '/':
                    if (!SkipComment()) return false;
                    continue;
                default: InvalidChar(p_);
            }
        }
    }

private:
    enum StringState : uint8_t { kOutside, kContent, kClosing };

    [[noreturn]] void InvalidChar(const char* at) {
        // Name the whole character when the byte starts a valid UTF-8 sequence.
        std::size_t length = Utf8::ValidSequenceLength(at, end_);
        std::string shown = length ? std::string(at, length) : std::string("\xEF\xBF\xBD");
        throw JsonException("Invalid character '" + shown + "' in input string");
    }

    bool LexWord(const char* word, uint8_t symbol) {
        for (const char* w = word; *w; ++w, ++p_) {
            if (p_ == end_) return false;
            if (*p_ != *w) InvalidChar(p_);
        }
        token = symbol;
        return true;
    }

    // False at the end of the input inside the comment; true after a complete comment.
    bool SkipComment() {
        if (!allowComments) InvalidChar(p_);
        ++p_;
        if (p_ == end_) return false;
        if (*p_ == '/') {
            while (p_ < end_ && *p_ != '\n') ++p_;
            return true;
        }
        if (*p_ == '*') {
            ++p_;
            for (;;) {
                while (p_ < end_ && *p_ != '*') ++p_;
                if (p_ == end_) return false;
                ++p_;
                if (p_ == end_) return false;
                if (*p_ == '/') {
                    ++p_;
                    return true;
                }
            }
        }
        InvalidChar(p_);
    }

    bool LexNumber() {
        const char* start = p_;
        const char* p = p_;
        negative = false;
        if (*p == '-') {
            negative = true;
            ++p;
            if (p == end_) return false;
            if (!IsDigit(static_cast<unsigned char>(*p))) InvalidChar(p);
        }
        const char* digits = p;
        uint64_t value = 0;
        if (*p == '0') {
            ++p;
            if (p < end_ && IsDigit(static_cast<unsigned char>(*p))) InvalidChar(p);
        } else {
            while (p < end_ && IsDigit(static_cast<unsigned char>(*p))) {
                value = value * 10 + static_cast<uint64_t>(*p - '0');
                ++p;
            }
        }
        // Up to 19 digits fit; more (no leading zeros) are beyond the 64-bit range.
        magnitudeExact = p - digits <= 19;
        magnitude = value;
        hasFraction = false;
        // All significant digits as one integer, times ten to decimalExponent (when digitsExact).
        digitsExact = magnitudeExact;
        int fractionDigits = 0;
        int exponent = 0;
        if (p < end_ && (*p == '.' || *p == 'e' || *p == 'E')) hasFraction = true;
        if (p < end_ && *p == '.') {
            ++p;
            if (p == end_) return false;
            if (!IsDigit(static_cast<unsigned char>(*p))) InvalidChar(p);
            while (p < end_ && IsDigit(static_cast<unsigned char>(*p))) {
                const uint64_t digit = static_cast<uint64_t>(*p - '0');
                if (value < 100000000000000000ULL) {
                    value = value * 10 + digit;
                    ++fractionDigits;
                } else if (digit != 0) {
                    digitsExact = false;
                }
                ++p;
            }
        }
        if (p < end_ && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p == end_) return false;
            bool negativeExponent = false;
            if (*p == '+' || *p == '-') {
                negativeExponent = *p == '-';
                ++p;
                if (p == end_) return false;
            }
            if (!IsDigit(static_cast<unsigned char>(*p))) InvalidChar(p);
            while (p < end_ && IsDigit(static_cast<unsigned char>(*p))) {
                if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
                ++p;
            }
            if (negativeExponent) exponent = -exponent;
        }
        digits_ = value;
        decimalExponent = exponent - fractionDigits;
        text = std::string_view(start, static_cast<std::size_t>(p - start));
        if (p < end_) {
            unsigned char c = static_cast<unsigned char>(*p);
            if (IsSpace(c)) {
                ++p;
            } else if (c != ',' && c != ']' && c != '}') {
                InvalidChar(p);
            }
        }
        // A complete number at the very end of the input is still delivered, so that a bare number
        // is reported as a number rather than read as an empty text.
        p_ = p;
        token = kNumber;
        return true;
    }

    // The decoded text of a string with escapes is buffer_[0, bufferSize_); buffer_ only grows.
    char* Room(std::size_t n) {
        if (buffer_.size() - bufferSize_ < n) buffer_.resize(std::max(buffer_.size() * 2, bufferSize_ + n + 64));
        return buffer_.data() + bufferSize_;
    }
    void Put(const char* from, const char* to) {
        const std::size_t n = static_cast<std::size_t>(to - from);
        if (n == 0) return;
        std::memcpy(Room(n), from, n);
        bufferSize_ += n;
    }
    void PutByte(char c) {
        *Room(1) = c;
        ++bufferSize_;
    }
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

    // Reads up to the closing quote (not consumed). False at the end of the input.
    bool LexStringContent() {
        const std::string_view content = LexString();
        if (!content.data()) return false;
        text = content;
        return true;
    }

    // The content up to the closing quote (not consumed); a null data pointer at the end of the
    // input.
    std::string_view LexString() {
        const char* start = p_;
        const char* p = p_;
        const char quote = quote_;
        bool buffered = false;
        for (;;) {
            // Plain ASCII run, sixteen bytes at a time where the processor allows.
#if defined(__SSE2__)
            {
                const __m128i quotes = _mm_set1_epi8(quote);
                const __m128i backslashes = _mm_set1_epi8('\\');
                while (end_ - p >= 16) {
                    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                    const __m128i special = _mm_or_si128(_mm_cmpeq_epi8(chunk, quotes), _mm_cmpeq_epi8(chunk, backslashes));
                    // The high bit of each byte marks bytes from 0x80 up.
                    const int mask = _mm_movemask_epi8(_mm_or_si128(special, chunk));
                    if (mask) {
                        p += __builtin_ctz(static_cast<unsigned>(mask));
                        break;
                    }
                    p += 16;
                }
            }
#endif
            while (p < end_) {
                unsigned char c = static_cast<unsigned char>(*p);
                if (c == static_cast<unsigned char>(quote) || c == '\\' || c >= 0x80) break;
                ++p;
            }
            if (p == end_) return {};
            unsigned char c = static_cast<unsigned char>(*p);
            if (c == static_cast<unsigned char>(quote)) break;
            if (c >= 0x80) {
                std::size_t length = Utf8::ValidSequenceLength(p, end_);
                if (length) {
                    p += length;
                    continue;
                }
                if (!buffered) {
                    bufferSize_ = 0;
                    buffered = true;
                }
                Put(start, p);
                Put(kReplacement, kReplacement + 3);
                ++p;
                start = p;
                continue;
            }
            // Escape.
            if (!buffered) {
                bufferSize_ = 0;
                buffered = true;
            }
            Put(start, p);
        escape:
            ++p;
            if (p == end_) return {};
            switch (*p) {
                case '"': PutByte('"'); ++p; break;
                case '\'': PutByte('\''); ++p; break;
                case '/': PutByte('/'); ++p; break;
                case '\\': PutByte('\\'); ++p; break;
                case 'b': PutByte('\b'); ++p; break;
                case 'f': PutByte('\f'); ++p; break;
                case 'n': PutByte('\n'); ++p; break;
                case 'r': PutByte('\r'); ++p; break;
                case 't': PutByte('\t'); ++p; break;
                case 'u': {
                    ++p;
                    // Four valid hex digits of a character from U+0800 on outside the surrogates
                    // (CJK text): its three bytes at once. Anything else takes the steps below.
                    if (end_ - p >= 4) {
                        const int h0 = HexValue(static_cast<unsigned char>(p[0]));
                        const int h1 = HexValue(static_cast<unsigned char>(p[1]));
                        const int h2 = HexValue(static_cast<unsigned char>(p[2]));
                        const int h3 = HexValue(static_cast<unsigned char>(p[3]));
                        const uint32_t unit = static_cast<uint32_t>((h0 << 12) | (h1 << 8) | (h2 << 4) | h3);
                        if ((h0 | h1 | h2 | h3) >= 0 && unit >= 0x800 && (unit < 0xD800 || unit > 0xDFFF)) {
                            char* out = Room(3);
                            out[0] = static_cast<char>(0xE0 | (unit >> 12));
                            out[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
                            out[2] = static_cast<char>(0x80 | (unit & 0x3F));
                            bufferSize_ += 3;
                            p += 4;
                            break;
                        }
                    }
                    uint32_t unit = 0;
                    for (int i = 0; i < 4; ++i, ++p) {
                        if (p == end_) return {};
                        int v = HexValue(static_cast<unsigned char>(*p));
                        if (v < 0) InvalidChar(p);
                        unit = unit * 16 + static_cast<uint32_t>(v);
                    }
                    uint32_t codePoint = unit;
                    // A high surrogate directly followed by an escaped low surrogate: one character.
                    if (unit >= 0xD800 && unit <= 0xDBFF && end_ - p >= 6 && p[0] == '\\' && p[1] == 'u') {
                        uint32_t low = 0;
                        bool hex = true;
                        for (int i = 2; i < 6; ++i) {
                            int v = HexValue(static_cast<unsigned char>(p[i]));
                            if (v < 0) {
                                hex = false;
                                break;
                            }
                            low = low * 16 + static_cast<uint32_t>(v);
                        }
                        if (hex && low >= 0xDC00 && low <= 0xDFFF) {
                            codePoint = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                            p += 6;
                        }
                    }
                    bufferSize_ += Utf8::Encode(codePoint, Room(4));
                    break;
                }
                default: InvalidChar(p);
            }
            start = p;
            // Escapes often come in runs (text outside 0x20-0x7E is written as \u escapes).
            if (p < end_ && *p == '\\') goto escape;
        }
        std::string_view content;
        if (buffered) {
            Put(start, p);
            content = std::string_view(buffer_.data(), bufferSize_);
        } else {
            content = std::string_view(start, static_cast<std::size_t>(p - start));
        }
        p_ = p;
        stringState_ = kClosing;
        token = kCharSeq;
        return content;
    }

    const char* p_;
    const char* end_;
    StringState stringState_ = kOutside;
    char quote_ = '"';
    std::string buffer_;
    std::size_t bufferSize_ = 0;
};

JsonReader::JsonReader(std::string_view text) {
    lexer_ = std::make_unique<Lexer>(text.data(), text.data() + text.size());
    Init();
}

JsonReader::JsonReader(std::string&& text) : owned_(std::move(text)) {
    lexer_ = std::make_unique<Lexer>(owned_.data(), owned_.data() + owned_.size());
    Init();
}

JsonReader::JsonReader(const char* text) {
    if (text == nullptr) throw std::invalid_argument("text");
    lexer_ = std::make_unique<Lexer>(text, text + std::strlen(text));
    Init();
}

JsonReader::JsonReader(std::istream* source) {
    if (source == nullptr) throw std::invalid_argument("reader");
    owned_.assign(std::istreambuf_iterator<char>(*source), std::istreambuf_iterator<char>());
    lexer_ = std::make_unique<Lexer>(owned_.data(), owned_.data() + owned_.size());
    Init();
}

JsonReader::~JsonReader() = default;

void JsonReader::Init() { ResetState(); }

void JsonReader::ResetState() {
    expect_ = Expect::Text;
    depth_ = 0;
}

bool JsonReader::AllowComments() const { return lexer_ ? lexer_->allowComments : true; }
void JsonReader::SetAllowComments(bool allow) {
    if (lexer_) lexer_->allowComments = allow;
}
bool JsonReader::AllowSingleQuotedStrings() const { return lexer_ ? lexer_->allowSingleQuotes : true; }
void JsonReader::SetAllowSingleQuotedStrings(bool allow) {
    if (lexer_) lexer_->allowSingleQuotes = allow;
}

void JsonReader::Close() {
    // The owned text stays allocated: the current token's string may still point into it.
    endOfInput_ = true;
    endOfJson_ = true;
}

JsonReaderValue JsonReader::Value() const {
    switch (token_) {
        case JsonToken::Int: return int_;
        case JsonToken::Long: return long_;
        case JsonToken::Float: return float_;
        case JsonToken::Double: return double_;
        case JsonToken::String:
        case JsonToken::PropertyName: return std::string(string_);
        case JsonToken::Boolean: return bool_;
        default: return std::monostate{};
    }
}

inline __attribute__((always_inline)) bool JsonReader::Fetch() {
    if (endOfInput_) return false;
    Lexer& lexer = *lexer_;
    if (lexer.NextPunctuation() || lexer.Next()) {
        input_ = lexer.token;
        return true;
    }
    Close();
    return false;
}

void JsonReader::ConvertNumber() {
    const Lexer& lexer = *lexer_;
    std::string_view text = lexer.text;
    const char* first = text.data();
    const char* last = first + text.size();
    if (lexer.hasFraction) {
        // Few digits and a small exponent: one float operation on exact operands is the correctly
        // rounded result.
        static constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
        if (lexer.digitsExact && lexer.digits_ <= (1u << 24) && lexer.decimalExponent >= -10 &&
            lexer.decimalExponent <= 10) {
            const float mantissa = static_cast<float>(lexer.digits_);
            const float value = lexer.decimalExponent < 0 ? mantissa / kPowersOfTen[-lexer.decimalExponent]
                                                          : mantissa * kPowersOfTen[lexer.decimalExponent];
            float_ = lexer.negative ? -value : value;
            token_ = JsonToken::Float;
            return;
        }
        // Up to 2^53 and a power of ten up to 22: one double operation on exact operands is the
        // correctly rounded double, and rounding that to a float gives the correctly rounded float
        // unless the double lies exactly halfway between two floats. The range holds only normal
        // floats.
        static constexpr double kDoublePowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (lexer.digitsExact && lexer.digits_ <= (uint64_t{1} << 53) && lexer.decimalExponent >= -22 &&
            lexer.decimalExponent <= 22) {
            const double mantissa = static_cast<double>(lexer.digits_);
            const double value = lexer.decimalExponent < 0 ? mantissa / kDoublePowersOfTen[-lexer.decimalExponent]
                                                           : mantissa * kDoublePowersOfTen[lexer.decimalExponent];
            uint64_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            constexpr uint64_t kBelowFloat = (uint64_t{1} << 29) - 1;
            if ((bits & kBelowFloat) != (uint64_t{1} << 28)) {
                const float rounded = static_cast<float>(value);
                float_ = lexer.negative ? -rounded : rounded;
                token_ = JsonToken::Float;
                return;
            }
        }
        if (NumberChars::ParseFloat(first, last, float_)) {
            token_ = JsonToken::Float;
            return;
        }
        if (NumberChars::ParseDouble(first, last, double_)) {
            token_ = JsonToken::Double;
            return;
        }
        token_ = JsonToken::Int;
        int_ = 0;
        return;
    }
    if (lexer.magnitudeExact) {
        const uint64_t magnitude = lexer.magnitude;
        const bool negative = lexer.negative;
        if (negative ? magnitude <= 0x80000000ULL : magnitude <= 0x7FFFFFFFULL) {
            token_ = JsonToken::Int;
            int_ = negative ? static_cast<int32_t>(0 - static_cast<uint32_t>(magnitude)) : static_cast<int32_t>(magnitude);
            return;
        }
        if (negative ? magnitude <= 0x8000000000000000ULL : magnitude <= 0x7FFFFFFFFFFFFFFFULL) {
            token_ = JsonToken::Long;
            long_ = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
            return;
        }
    }
    // Beyond the signed 64-bit range: the nearest double, as for any number the integer types
    // cannot hold (the token tree could not hold an unsigned value).
    if (NumberChars::ParseDouble(first, last, double_)) {
        token_ = JsonToken::Double;
        return;
    }
    token_ = JsonToken::Int;
    int_ = 0;
}

[[noreturn]] static void TooDeep() {
    throw JsonException("Input nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
}

[[noreturn]] static void Unfinished() { throw JsonException("Input doesn't evaluate to proper JSON text"); }

// Fetches the next input inside a value, where the end of the input leaves the text unfinished.
inline __attribute__((always_inline)) void JsonReader::FetchInside() {
    if (!Fetch()) Unfinished();
}

// At an opening quote: the string's content and its closing quote.
void JsonReader::ReadStringWhole() {
    string_ = lexer_->StringWhole();
    if (!string_.data()) {
        Close();
        Unfinished();
    }
}

// After a complete value: what the enclosing container expects next.
void JsonReader::AfterValue() {
    if (depth_ == 0) {
        expect_ = Expect::Done;
    } else {
        expect_ = containers_[depth_ - 1] ? Expect::ValueRest : Expect::PairRest;
    }
}

// The LL(1) parser of the grammar
//   Text -> Array | Object;  Object -> '{' ObjectPrime;  ObjectPrime -> Pair PairRest '}' | '}';
//   Pair -> String ':' Value;  PairRest -> ',' Pair PairRest | ();  Array -> '[' ArrayPrime;
//   ArrayPrime -> Value ValueRest ']' | ']';  Value -> String | Array | Object | Number | True |
//   False | Null;  ValueRest -> ',' Value ValueRest | ();  String -> '"' CharSeq '"'.
// The symbol on top of the parse stack is expect_; below it, each open container holds ']'
// ValueRest or '}' PairRest, so the stack is kept as the list of open containers. A lookahead
// that the top symbol's table row lacks is an invalid token, named after the lookahead. Each
// token is returned once its last symbol is consumed and the next lookahead fetched; the end of
// the input before the top-level value is complete leaves the text unfinished.
namespace {
// Stops after every token.
struct PullHandler {
    bool OnOpen(const JsonReader&) { return true; }
    bool OnKey(const JsonReader&) { return true; }
    bool OnValue(const JsonReader&) { return true; }
    bool OnClose(const JsonReader&) { return true; }
};
}  // namespace

bool JsonReader::Read() {
    PullHandler handler;
    return Run(handler);
}

bool JsonReader::ReadInto(Detail::TreeBuilder& builder) { return Run(builder); }

// Reads tokens and hands each to the handler (OnOpen for an array or object start, OnKey for a
// property name, OnValue for a plain value, OnClose for an array or object end) until it asks to
// stop or the document ends.
template <class Handler>
bool JsonReader::Run(Handler& handler) {
    if (endOfInput_) return false;
    if (endOfJson_) {
        endOfJson_ = false;
        ResetState();
    }
    token_ = JsonToken::None;
    string_ = {};

    if (!started_) {
        started_ = true;
        if (!Fetch()) return false;
    }
    for (;;) {
        uint8_t in = input_;
        switch (expect_) {
            case Expect::Text:
                if (in != kLBracket && in != kLBrace) InvalidToken(in);
                break;  // opens the container below
            case Expect::ArrayFirst:
                if (in == kRBracket) goto close;
                break;  // a value (checked below)
            case Expect::ValueRest:
                if (in == kRBracket) goto close;
                if (in != kComma) InvalidToken(in);
                FetchInside();
                expect_ = Expect::Value;
                in = input_;
                break;  // the value, without another round of this switch
            case Expect::Value: break;
            case Expect::ObjectFirst:
                if (in == kRBrace) goto close;
                if (in != kQuote) InvalidToken(in);
                goto propertyName;
            case Expect::PairRest:
                if (in == kRBrace) goto close;
                if (in != kComma) InvalidToken(in);
                FetchInside();
                expect_ = Expect::Pair;
                in = input_;
                [[fallthrough]];  // the pair, without another round
            case Expect::Pair:
                if (in != kQuote) InvalidToken(in);
                goto propertyName;
            case Expect::Colon:
                if (in != kColon) InvalidToken(in);
            colon:
                FetchInside();
                expect_ = Expect::Value;
                in = input_;
                break;  // the value, without another round
            case Expect::Done: return false;
        }

        // A value (or the top-level container).
        switch (in) {
            case kLBracket:
            case kLBrace:
                if (depth_ >= kMaxJsonDepth) TooDeep();
                containers_[depth_++] = in == kLBracket ? 1 : 0;
                token_ = in == kLBracket ? JsonToken::ArrayStart : JsonToken::ObjectStart;
                expect_ = in == kLBracket ? Expect::ArrayFirst : Expect::ObjectFirst;
                FetchInside();
                if (handler.OnOpen(*this)) return true;
                continue;
            case kQuote:
                ReadStringWhole();
                token_ = JsonToken::String;
                break;
            case kNumber: ConvertNumber(); break;
            case kTrue:
            case kFalse:
                token_ = JsonToken::Boolean;
                bool_ = in == kTrue;
                break;
            case kNull: token_ = JsonToken::Null; break;
            default: InvalidToken(in);
        }
        AfterValue();
        FetchInside();  // values only stand inside containers
        if (handler.OnValue(*this)) return true;
        continue;

    propertyName:
        ReadStringWhole();
        token_ = JsonToken::PropertyName;
        expect_ = Expect::Colon;
        FetchInside();
        if (handler.OnKey(*this)) return true;
        if (input_ == kColon) goto colon;  // what the Colon round would do, without the round
        continue;

    close:
        token_ = in == kRBracket ? JsonToken::ArrayEnd : JsonToken::ObjectEnd;
        --depth_;
        AfterValue();
        if (expect_ == Expect::Done) {
            endOfJson_ = true;
            Fetch();  // one token of look-ahead; the end of the input is fine here
            handler.OnClose(*this);
            return true;
        }
        FetchInside();
        if (handler.OnClose(*this)) return true;
        continue;
    }
}

}  // namespace Plume::Data::Json
