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


[[noreturn]] void InvalidCharAt(const char* at, const char* end) {
    // Name the whole character when the byte starts a valid UTF-8 sequence.
    std::size_t length = Utf8::ValidSequenceLength(at, end);
    std::string shown = length ? std::string(at, length) : std::string("\xEF\xBF\xBD");
    throw JsonException("Invalid character '" + shown + "' in input string");
}

// The parts of a number's text that its value is made from.
struct NumberParts {
    std::string_view text;
    // A fraction or exponent, the sign, and the integer digits' value (exact when magnitudeExact).
    bool hasFraction = false;
    bool negative = false;
    bool magnitudeExact = false;
    uint64_t magnitude = 0;
    // All significant digits as one integer, times ten to decimalExponent (when digitsExact).
    bool digitsExact = false;
    uint64_t digits = 0;
    int decimalExponent = 0;
};

// A word at p (its first byte already matched by the caller's dispatch): the position after it,
// or null at the end of the input inside it.
inline const char* ScanWord(const char* p, const char* end, const char* word) {
    for (const char* w = word; *w; ++w, ++p) {
        if (p == end) return nullptr;
        if (*p != *w) InvalidCharAt(p, end);
    }
    return p;
}

// A comment at p (a '/'): the position after it, or null at the end of the input inside it.
const char* ScanComment(const char* p, const char* end, bool allowed) {
    if (!allowed) InvalidCharAt(p, end);
    ++p;
    if (p == end) return nullptr;
    if (*p == '/') {
        while (p < end && *p != '\n') ++p;
        return p;
    }
    if (*p == '*') {
        ++p;
        for (;;) {
            while (p < end && *p != '*') ++p;
            if (p == end) return nullptr;
            ++p;
            if (p == end) return nullptr;
            if (*p == '/') return p + 1;
        }
    }
    InvalidCharAt(p, end);
}

// A number at p (a '-' or a digit): its parts, and the position after it and after the one white
// space byte that may end it; null at the end of the input inside it. A complete number at the very
// end of the input is still a number, so that a bare number is reported as a number rather than
// read as an empty text.
inline __attribute__((always_inline)) const char* ScanNumber(const char* p, const char* end, NumberParts& number) {
    const char* start = p;
    number.negative = false;
    if (*p == '-') {
        number.negative = true;
        ++p;
        if (p == end) return nullptr;
        if (!IsDigit(static_cast<unsigned char>(*p))) InvalidCharAt(p, end);
    }
    const char* digits = p;
    uint64_t value = 0;
    if (*p == '0') {
        ++p;
        if (p < end && IsDigit(static_cast<unsigned char>(*p))) InvalidCharAt(p, end);
    } else {
        while (p < end && IsDigit(static_cast<unsigned char>(*p))) {
            value = value * 10 + static_cast<uint64_t>(*p - '0');
            ++p;
        }
    }
    // Up to 19 digits fit; more (no leading zeros) are beyond the 64-bit range.
    number.magnitudeExact = p - digits <= 19;
    number.magnitude = value;
    number.hasFraction = false;
    number.digitsExact = number.magnitudeExact;
    int fractionDigits = 0;
    int exponent = 0;
    if (p < end && (*p == '.' || *p == 'e' || *p == 'E')) {
        number.hasFraction = true;
        if (*p == '.') {
            ++p;
            if (p == end) return nullptr;
            if (!IsDigit(static_cast<unsigned char>(*p))) InvalidCharAt(p, end);
            while (p < end && IsDigit(static_cast<unsigned char>(*p))) {
                const uint64_t digit = static_cast<uint64_t>(*p - '0');
                if (value < 100000000000000000ULL) {
                    value = value * 10 + digit;
                    ++fractionDigits;
                } else if (digit != 0) {
                    number.digitsExact = false;
                }
                ++p;
            }
        }
        if (p < end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p == end) return nullptr;
            bool negativeExponent = false;
            if (*p == '+' || *p == '-') {
                negativeExponent = *p == '-';
                ++p;
                if (p == end) return nullptr;
            }
            if (!IsDigit(static_cast<unsigned char>(*p))) InvalidCharAt(p, end);
            while (p < end && IsDigit(static_cast<unsigned char>(*p))) {
                if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
                ++p;
            }
            if (negativeExponent) exponent = -exponent;
        }
    }
    number.digits = value;
    number.decimalExponent = exponent - fractionDigits;
    number.text = std::string_view(start, static_cast<std::size_t>(p - start));
    if (p < end) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (IsSpace(c)) {
            ++p;
        } else if (c != ',' && c != ']' && c != '}') {
            InvalidCharAt(p, end);
        }
    }
    return p;
}

// A number's value and the token kind it reads as (only the kind's field is set). Separate fields,
// not a union: a narrow store then read through a wider member stalls the processor.
struct NumberValue {
    JsonToken token;
    int32_t i;
    int64_t l;
    float f;
    double d;
};

inline __attribute__((always_inline)) NumberValue ConvertNumberParts(const NumberParts& number) {
    NumberValue result;
    const char* first = number.text.data();
    const char* last = first + number.text.size();
    if (number.hasFraction) {
        // Few digits and a small exponent: one float operation on exact operands is the correctly
        // rounded result.
        static constexpr float kPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
        if (number.digitsExact && number.digits <= (1u << 24) && number.decimalExponent >= -10 &&
            number.decimalExponent <= 10) {
            const float mantissa = static_cast<float>(number.digits);
            const float value = number.decimalExponent < 0 ? mantissa / kPowersOfTen[-number.decimalExponent]
                                                           : mantissa * kPowersOfTen[number.decimalExponent];
            result.token = JsonToken::Float;
            result.f = number.negative ? -value : value;
            return result;
        }
        // Up to 2^53 and a power of ten up to 22: one double operation on exact operands is the
        // correctly rounded double, and rounding that to a float gives the correctly rounded float
        // unless the double lies exactly halfway between two floats. The range holds only normal
        // floats.
        static constexpr double kDoublePowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (number.digitsExact && number.digits <= (uint64_t{1} << 53) && number.decimalExponent >= -22 &&
            number.decimalExponent <= 22) {
            const double mantissa = static_cast<double>(number.digits);
            const double value = number.decimalExponent < 0 ? mantissa / kDoublePowersOfTen[-number.decimalExponent]
                                                            : mantissa * kDoublePowersOfTen[number.decimalExponent];
            uint64_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            constexpr uint64_t kBelowFloat = (uint64_t{1} << 29) - 1;
            if ((bits & kBelowFloat) != (uint64_t{1} << 28)) {
                const float rounded = static_cast<float>(value);
                result.token = JsonToken::Float;
                result.f = number.negative ? -rounded : rounded;
                return result;
            }
        }
        if (NumberChars::ParseFloat(first, last, result.f)) {
            result.token = JsonToken::Float;
            return result;
        }
        if (NumberChars::ParseDouble(first, last, result.d)) {
            result.token = JsonToken::Double;
            return result;
        }
        result.token = JsonToken::Int;
        result.i = 0;
        return result;
    }
    if (number.magnitudeExact) {
        const uint64_t magnitude = number.magnitude;
        const bool negative = number.negative;
        if (negative ? magnitude <= 0x80000000ULL : magnitude <= 0x7FFFFFFFULL) {
            result.token = JsonToken::Int;
            result.i = negative ? static_cast<int32_t>(0 - static_cast<uint32_t>(magnitude)) : static_cast<int32_t>(magnitude);
            return result;
        }
        if (negative ? magnitude <= 0x8000000000000000ULL : magnitude <= 0x7FFFFFFFFFFFFFFFULL) {
            result.token = JsonToken::Long;
            result.l = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
            return result;
        }
    }
    // Beyond the signed 64-bit range: the nearest double, as for any number the integer types
    // cannot hold (the token tree could not hold an unsigned value).
    if (NumberChars::ParseDouble(first, last, result.d)) {
        result.token = JsonToken::Double;
        return result;
    }
    result.token = JsonToken::Int;
    result.i = 0;
    return result;
}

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
    std::string_view text;  // the text of the last CharSeq
    NumberParts number;     // the last Number

    // After an opening quote: the content and the closing quote in one step (the CharSeq and
    // quote tokens that Next would give one by one). False at the end of the input.
    // Returns the content (in registers: no store and reload on the way to the caller), with a
    // null data pointer at the end of the input.
    std::string_view StringWhole() {
        const char* closing;
        const std::string_view content = ScanString(p_, quote_, closing);
        if (!content.data()) return content;
        p_ = closing + 1;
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
                case '/': {
                    const char* after = ScanComment(p_, end_, allowComments);
                    if (!after) return false;
                    p_ = after;
                    continue;
                }
                default: InvalidChar(p_);
            }
        }
    }

private:
    enum StringState : uint8_t { kOutside, kContent, kClosing };

    [[noreturn]] void InvalidChar(const char* at) { InvalidCharAt(at, end_); }

    bool LexWord(const char* word, uint8_t symbol) {
        const char* after = ScanWord(p_, end_, word);
        if (!after) return false;
        p_ = after;
        token = symbol;
        return true;
    }

    bool LexNumber() {
        const char* after = ScanNumber(p_, end_, number);
        if (!after) return false;
        p_ = after;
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
        const char* closing;
        const std::string_view content = ScanString(p_, quote_, closing);
        if (!content.data()) return false;
        p_ = closing;
        stringState_ = kClosing;
        token = kCharSeq;
        text = content;
        return true;
    }

public:
    // The content of a string from p (after its opening quote) up to the closing quote, whose
    // place goes to closing; a null data pointer at the end of the input. The content lies in the
    // text, or in the lexer's buffer when it has escapes (valid until the next string).
    std::string_view ScanString(const char* p, char quote, const char*& closing) {
        const char* start = p;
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
        closing = p;
        return content;
    }

    const char* Cursor() const { return p_; }
    const char* End() const { return end_; }
    // Continues the token stream at p, outside any string.
    void MoveTo(const char* p) {
        p_ = p;
        stringState_ = kOutside;
    }

private:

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
    const NumberValue number = ConvertNumberParts(lexer_->number);
    token_ = number.token;
    switch (number.token) {
        case JsonToken::Float: float_ = number.f; break;
        case JsonToken::Double: double_ = number.d; break;
        case JsonToken::Long: long_ = number.l; break;
        default: int_ = number.i; break;
    }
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


// Reads a whole document into the tree builder by recursive descent, with the cursor in a local
// variable: the grammar, its checks and their order are those of Run, each step taken where the
// grammar puts it instead of through the parse stack. Whatever is not a valid next step is handed to
// the token reader at that place, so that the error is the one Run gives (an invalid character, an
// invalid token named after what stands there, or the end of the input).
class JsonReader::TreeReader {
public:
    TreeReader(JsonReader& reader, Detail::TreeBuilder& builder)
        : reader_(reader),
          lexer_(*reader.lexer_),
          builder_(builder),
          end_(lexer_.End()),
          comments_(lexer_.allowComments),
          singleQuotes_(lexer_.allowSingleQuotes) {}

    bool Document() {
        reader_.started_ = true;
        reader_.token_ = JsonToken::None;
        reader_.string_ = {};
        const char* p = Skip(lexer_.Cursor());
        if (p == end_ || (*p != '{' && *p != '[')) {
            // No document at the end of the input; else the first token is not a container.
            lexer_.MoveTo(p);
            if (!reader_.Fetch()) return false;
            InvalidToken(reader_.input_);
        }
        const bool array = *p == '[';
        const Step root = array ? Array(p + 1, 0) : Object(p + 1, 0);
        builder_.SetRoot(root.value);
        reader_.token_ = array ? JsonToken::ArrayEnd : JsonToken::ObjectEnd;
        reader_.depth_ = 0;
        reader_.expect_ = Expect::Done;
        reader_.endOfJson_ = true;
        lexer_.MoveTo(root.next);
        reader_.Fetch();  // one token of look-ahead; the end of the input is fine here
        return true;
    }

private:
    // A finished container (one reference) and the place after it.
    struct Step {
        const char* next;
        JToken* value;
    };

    // White space and comments; the end of the input inside a comment is the end of the input.
    inline __attribute__((always_inline)) const char* Skip(const char* p) const {
        while (p != end_) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c > ' ') {
                if (c != '/' || !comments_) return p;
                p = ScanComment(p, end_, true);
                if (!p) return end_;
            } else if (IsSpace(c)) {
                ++p;
            } else {
                return p;
            }
        }
        return p;
    }

    // The next token's first byte inside a value, where the end of the input leaves the text
    // unfinished.
    inline __attribute__((always_inline)) const char* SkipInside(const char* p) const {
        p = Skip(p);
        if (p == end_) Finish();
        return p;
    }

    [[noreturn]] void Finish() const {
        reader_.Close();
        Unfinished();
    }

    // What stands at p is not a valid next step: the token reader's error there.
    [[noreturn]] __attribute__((noinline)) void Unexpected(const char* p) const {
        lexer_.MoveTo(p);
        if (!reader_.Fetch()) Unfinished();
        InvalidToken(reader_.input_);
    }

    // A string's content from its opening quote at p; closing is set to its closing quote.
    inline __attribute__((always_inline)) std::string_view Text(const char* p, const char*& closing) const {
        const std::string_view text = lexer_.ScanString(p + 1, *p, closing);
        if (!text.data()) Finish();
        return text;
    }

    // The value whose first byte is at p (depth containers are open), stored under key; the place
    // after it.
    inline __attribute__((always_inline)) const char* Value(const char* p, int depth, Detail::TextRep* key) {
        switch (*p) {
            case '"': {
            string:
                const char* closing;
                const std::string_view text = Text(p, closing);
                builder_.Add(key, Detail::TreeBuilder::NewString(text));
                return closing + 1;
            }
            case '{': {
                const Step step = Object(p + 1, depth);
                builder_.Add(key, step.value);
                return step.next;
            }
            case '[': {
                const Step step = Array(p + 1, depth);
                builder_.Add(key, step.value);
                return step.next;
            }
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
            case '9': {
                NumberParts parts;
                const char* next = ScanNumber(p, end_, parts);
                if (!next) Finish();
                const NumberValue number = ConvertNumberParts(parts);
                JToken* value;
                switch (number.token) {
                    case JsonToken::Float: value = Detail::TreeBuilder::NewFloat(number.f); break;
                    case JsonToken::Double: value = Detail::TreeBuilder::NewDouble(number.d); break;
                    case JsonToken::Long: value = Detail::TreeBuilder::NewLong(number.l); break;
                    default: value = Detail::TreeBuilder::NewInt(number.i); break;
                }
                builder_.Add(key, value);
                return next;
            }
            case 't': {
                const char* next = Word(p, "true");
                builder_.Add(key, Detail::TreeBuilder::NewBool(true));
                return next;
            }
            case 'f': {
                const char* next = Word(p, "false");
                builder_.Add(key, Detail::TreeBuilder::NewBool(false));
                return next;
            }
            case 'n': {
                const char* next = Word(p, "null");
                builder_.Add(key, Detail::TreeBuilder::NewNull());
                return next;
            }
            case '\'':
                if (singleQuotes_) goto string;
                [[fallthrough]];
            default: Unexpected(p);
        }
    }

    // The place after the word at p.
    const char* Word(const char* p, const char* word) const {
        const char* next = ScanWord(p, end_, word);
        if (!next) Finish();
        return next;
    }

    // After an object's opening brace, inside depth open containers.
    Step Object(const char* p, int depth) {
        if (depth >= kMaxJsonDepth) TooDeep();
        const uint32_t start = builder_.Mark();
        p = SkipInside(p);
        if (*p == '}') return {p + 1, builder_.FinishObject(start)};
        for (std::size_t position = 0;; ++position) {
            const std::size_t keyDepth = static_cast<std::size_t>(depth) + 1;
            const char* closing;
            Detail::TextRep* key;
            if (*p == '"' && (key = builder_.RecentKeyAt(p + 1, end_, keyDepth, position))) {
                // The key this position had before, as it stands in the text: nothing to decode.
                closing = p + 1 + key->size;
            } else {
                if (*p != '"' && (*p != '\'' || !singleQuotes_)) Unexpected(p);
                key = builder_.Key(Text(p, closing), keyDepth, position);
            }
            p = SkipInside(closing + 1);
            if (*p != ':') Unexpected(p);
            p = SkipInside(p + 1);
            p = SkipInside(Value(p, depth + 1, key));
            if (*p == ',') {
                p = SkipInside(p + 1);
                continue;
            }
            if (*p == '}') return {p + 1, builder_.FinishObject(start)};
            Unexpected(p);
        }
    }

    // After an array's opening bracket, inside depth open containers.
    Step Array(const char* p, int depth) {
        if (depth >= kMaxJsonDepth) TooDeep();
        const uint32_t start = builder_.Mark();
        p = SkipInside(p);
        if (*p == ']') return {p + 1, builder_.FinishArray(start)};
        for (;;) {
            p = SkipInside(Value(p, depth + 1, nullptr));
            if (*p == ',') {
                p = SkipInside(p + 1);
                continue;
            }
            if (*p == ']') return {p + 1, builder_.FinishArray(start)};
            Unexpected(p);
        }
    }

    JsonReader& reader_;
    Lexer& lexer_;
    Detail::TreeBuilder& builder_;
    const char* const end_;
    const bool comments_;
    const bool singleQuotes_;
};

bool JsonReader::ReadInto(Detail::TreeBuilder& builder) {
    // A reader that has not read yet takes the whole document in one descent; one that is inside
    // the token stream goes on token by token.
    if (started_ || endOfInput_ || endOfJson_) return Run(builder);
    TreeReader reader(*this, builder);
    return reader.Document();
}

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
