/*
 * Turns a sequence of write calls into JSON text in a string buffer, which stays with the writer,
 * belongs to a caller or is drained to a stream. Each call validates against the innermost context
 * on a stack, then puts any comma, newline and tabs, then its own text, and finally updates the
 * context. The root context stays at the bottom of that stack, so returning to it marks the end of
 * a document. The lower layer reserves the worst-case space first, formats straight into it and
 * then advances the used count, which can be less than the string's size.
 */
#include "json/JsonWriter.h"

#include <array>
#include <charconv>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>
#include <stdexcept>

#include "json/JsonException.h"
#include "json/NumberText.h"
#include "json/Utf8.h"

namespace Plume::Data::Json {

namespace Detail {

namespace {

// The four upper-case hex digits of each byte pair: two characters per byte value.
constexpr auto kHexPairs = [] {
    std::array<char, 512> table{};
    constexpr char kHex[] = "0123456789ABCDEF";
    // The digits of byte b sit at 2 * b and 2 * b + 1, so 0xAC has 'A' at 344 and 'C' at 345, and
    // two bytes can be copied at once.
    for (int i = 0; i < 256; ++i) {
        table[static_cast<std::size_t>(2 * i)] = kHex[i >> 4];
        table[static_cast<std::size_t>(2 * i + 1)] = kHex[i & 0xF];
    }
    return table;
}();

// Bytes the writer cannot copy as they are: outside 0x20-0x7E, the quote and the backslash.
constexpr auto kEscaped = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = c < 0x20 || c > 0x7E || c == '"' || c == '\\';
    return table;
}();

// Whether any of the eight bytes is one of those.
inline bool NeedsEscape(uint64_t chunk) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    // The top bit of a byte ends up set when that byte was zero, as 0x00 - 1 borrows to 0xFF. A
    // borrow can also mark the byte above a real zero, so the result tells whether there is a
    // match but not reliably where; the caller must still look at single bytes.
    auto hasZero = [](uint64_t v) { return (v - kOnes) & ~v & kHigh; };
    const uint64_t below = (chunk - kOnes * 0x20) & ~chunk & kHigh;  // a byte below 0x20
    // XOR with a repeated character turns each equal byte into zero, which reduces the search for
    // DEL, the quote and the backslash to hasZero.
    return (below | (chunk & kHigh) | hasZero(chunk ^ (kOnes * 0x7F)) | hasZero(chunk ^ (kOnes * '"')) |
            hasZero(chunk ^ (kOnes * '\\'))) != 0;
}

// Writes \uXXXX into out (6 bytes).
inline void PutEscape(char* out, uint32_t unit) {
    out[0] = '\\';
    out[1] = 'u';
    std::memcpy(out + 2, &kHexPairs[2 * ((unit >> 8) & 0xFF)], 2);
    std::memcpy(out + 4, &kHexPairs[2 * (unit & 0xFF)], 2);
}

// Adds ".0" to a general-form number text that would otherwise look like an integer (text has
// room for it); returns the new length.
std::size_t WithFraction(char* text, std::size_t length) {
    // "3" becomes "3.0", while "2.5" and a text with an exponent stay as they are. Only an
    // upper-case E counts as an exponent, so this depends on the number formatter writing it that
    // way.
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] == '.' || text[i] == 'E') return length;
    }
    text[length] = '.';
    text[length + 1] = '0';
    return length + 2;
}

}  // namespace

void TextOut::Grow(std::size_t bytes) {
    // Doubling keeps the cost of many small appends low, and the second test covers a single
    // request larger than that: size 256 with 250 used and 1000 wanted gives 1250. Resizing may
    // move the string, so a pointer obtained before this call must not be used after it.
    std::size_t size = out_->size() * 2;
    if (size < used_ + bytes) size = used_ + bytes;
    if (size < 256) size = 256;
    out_->resize(size);
}

void TextOut::PutFloat(float value) {
    if (std::isfinite(value)) {
        // The two extra characters are the room WithFraction needs for ".0".
        char* out = Room(NumberChars::kMaxLength + 2);
        used_ += WithFraction(out, NumberChars::FormatFloat(value, out));
    } else {
        Put("null", 4);
    }
}

void TextOut::PutDouble(double value) {
    if (std::isfinite(value)) {
        char* out = Room(NumberChars::kMaxLength + 2);
        used_ += WithFraction(out, NumberChars::FormatDouble(value, out));
    } else {
        Put("null", 4);
    }
}

template <class Integer>
void TextOut::PutInteger(Integer value) {
    // The longest results have 20 characters (the smallest int64_t with its sign, the largest
    // uint64_t), so to_chars cannot run out of room and its error code needs no check.
    char* out = Room(24);
    used_ += static_cast<std::size_t>(std::to_chars(out, out + 24, value).ptr - out);
}

// The template body is visible only here, so each integer type used from another source file needs
// an instantiation in this list.
template void TextOut::PutInteger(int32_t);
template void TextOut::PutInteger(int64_t);
template void TextOut::PutInteger(uint64_t);

bool TextOut::IsPlain(std::string_view text) noexcept {
    // Uses the same table as PutString, so true means that PutString would add nothing but the
    // quotes.
    for (unsigned char c : text) {
        if (kEscaped[c]) return false;
    }
    return true;
}

void TextOut::PutString(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    // The quotes and a piece of the text at a time: each input byte gives at most 6 output bytes
    // (a four-byte character gives two escapes), and a character never spans two pieces.
    constexpr std::size_t kPiece = 4096;
    // Reserving by piece avoids asking for six times the whole of a long text. The 14 covers both
    // quotes and a four-byte character that starts on the last byte of a piece: 4095 * 6 + 12 + 2
    // = 24584 bytes, within the 24590 reserved.
    char* out = Room((text.size() < kPiece ? text.size() : kPiece) * 6 + 14);
    char* begin = out;
    *out++ = '"';
    for (;;) {
        const char* const pieceEnd = end - p > static_cast<std::ptrdiff_t>(kPiece) ? p + kPiece : end;
        while (p < pieceEnd) {
#if defined(__SSE2__)
            // Sixteen bytes at a time while none needs an escape.
            while (pieceEnd - p >= 16) {
                const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                // Signed bytes below 0x20 include those from 0x80 up.
                __m128i special = _mm_cmplt_epi8(chunk, _mm_set1_epi8(0x20));
                special = _mm_or_si128(special, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(0x7F)));
                special = _mm_or_si128(special, _mm_cmpeq_epi8(chunk, _mm_set1_epi8('"')));
                special = _mm_or_si128(special, _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\\')));
                const int mask = _mm_movemask_epi8(special);
                // All sixteen bytes are stored before the mask is examined, but out moves only
                // past the plain ones, so later output overwrites the rest. The store stays within
                // the reserved room because sixteen input bytes left account for 96 output bytes.
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
                if (mask) {
                    // The lowest set bit is the index of the first special byte: for abc"... it is
                    // 3, so three bytes are kept and the quote is left to the code below.
                    const int plain = __builtin_ctz(static_cast<unsigned>(mask));
                    out += plain;
                    p += plain;
                    break;
                }
                out += 16;
                p += 16;
            }
            // The block loop can use up the piece exactly, and at the end of the text there is no
            // byte left to read at p.
            if (p == pieceEnd) break;
#endif
            // Eight bytes at a time while none needs an escape (short texts: keys, numbers as text).
            while (pieceEnd - p >= 8) {
                uint64_t chunk;
                std::memcpy(&chunk, p, 8);
                if (NeedsEscape(chunk)) break;
                std::memcpy(out, &chunk, 8);
                out += 8;
                p += 8;
            }
            if (p == pieceEnd) break;
            const unsigned char c = static_cast<unsigned char>(*p);
            if (!kEscaped[c]) {
                *out++ = static_cast<char>(c);
                ++p;
                continue;
            }
            // With lead bytes 0xE0 (overlong forms) and 0xED (surrogates) left out, two
            // continuation bytes are enough to make the sequence valid. E4 BD A0 gives 0x4000 |
            // 0xF40 | 0x20 = U+4F60. Anything that fails these tests goes on to the full decoder.
            if (c >= 0xE1 && c != 0xED && c <= 0xEF && pieceEnd - p >= 3) {
                // The common three-byte character (most CJK text), never a surrogate.
                const unsigned char c1 = static_cast<unsigned char>(p[1]);
                const unsigned char c2 = static_cast<unsigned char>(p[2]);
                if ((c1 & 0xC0) == 0x80 && (c2 & 0xC0) == 0x80) {
                    PutEscape(out, ((c & 0x0Fu) << 12) | ((c1 & 0x3Fu) << 6) | (c2 & 0x3Fu));
                    out += 6;
                    p += 3;
                    continue;
                }
            }
            switch (c) {
                case '"': *out++ = '\\'; *out++ = '"'; ++p; continue;
                case '\\': *out++ = '\\'; *out++ = '\\'; ++p; continue;
                case '\b': *out++ = '\\'; *out++ = 'b'; ++p; continue;
                case '\t': *out++ = '\\'; *out++ = 't'; ++p; continue;
                case '\n': *out++ = '\\'; *out++ = 'n'; ++p; continue;
                case '\f': *out++ = '\\'; *out++ = 'f'; ++p; continue;
                case '\r': *out++ = '\\'; *out++ = 'r'; ++p; continue;
                default: break;
            }
            if (c < 0x80) {  // other control characters and DEL
                PutEscape(out, c);
                out += 6;
                ++p;
                continue;
            }
            uint32_t codePoint = 0;
            // Decoding is bounded by the end of the text, not of the piece, so a character
            // crossing the piece limit is read whole. p may then pass pieceEnd, and the next piece
            // starts from there.
            const std::size_t length = Utf8::Decode(p, end, codePoint);
            if (length == 0) {  // not UTF-8: the replacement character
                PutEscape(out, 0xFFFD);
                out += 6;
                // Moving on by a single byte lets decoding pick up again at the next valid
                // character.
                ++p;
                continue;
            }
            if (codePoint >= 0x10000) {
                // U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D and whose low ten bits
                // 0x200 give DE00.
                codePoint -= 0x10000;
                PutEscape(out, 0xD800 + (codePoint >> 10));
                PutEscape(out + 6, 0xDC00 + (codePoint & 0x3FF));
                out += 12;
            } else {
                PutEscape(out, codePoint);
                out += 6;
            }
            p += length;
        }
        // The finished piece must be counted before Room is called again, since new room starts
        // after the used text. Room may also move the buffer, so both out and begin are taken
        // afresh.
        used_ += static_cast<std::size_t>(out - begin);
        if (p == end) break;
        out = begin = Room(kPiece * 6 + 14);
    }
    *out = '"';
    ++used_;
}

}  // namespace Detail

JsonWriter::JsonWriter() : text_(own_, 0) { contexts_.emplace_back(); }

JsonWriter::JsonWriter(std::string* builder) : text_(own_, 0), ownBuffer_(false) {
    if (builder == nullptr) throw std::invalid_argument("writer");
    // Starting at the current size keeps what the string already holds. The string must outlive
    // the writer, whose destructor still settles it.
    text_.Retarget(*builder, builder->size());
    contexts_.emplace_back();
}

JsonWriter::JsonWriter(std::ostream* sink) : text_(own_, 0), sink_(sink), ownBuffer_(false) {
    if (sink == nullptr) throw std::invalid_argument("writer");
    contexts_.emplace_back();
}

JsonWriter::~JsonWriter() {
    // An unfinished document is also settled and, for a stream, written out here, so the stream
    // must still exist at this point.
    Settle();
    Flush();
}

void JsonWriter::Flush() {
    if (sink_ && text_.used()) {
        sink_->write(own_.data(), static_cast<std::streamsize>(text_.used()));
        text_.SetUsed(0);
        own_.clear();
    }
}

void JsonWriter::SetIndentValue(int value) {
    // The quotient is the current nesting level, so a change in mid-document rescales it: level 2
    // at one tab per level becomes 8 when the value is set to 4. With a previous value of 0 the
    // level cannot be recovered and counting restarts at 0.
    indentation_ = indentValue_ == 0 ? 0 : (indentation_ / indentValue_) * value;
    indentValue_ = value;
}

void JsonWriter::Reset() {
    hasReachedEnd_ = false;
    contexts_.clear();
    contexts_.emplace_back();
    // A caller's string is left with the text it has; only the writer's own buffer is emptied.
    if (ownBuffer_) {
        own_.clear();
        text_.SetUsed(0);
    }
    wroteAnything_ = false;
}

// The buffer may be longer than the text, hence the cut at used().
std::string JsonWriter::ToString() const { return ownBuffer_ ? own_.substr(0, text_.used()) : std::string(); }

std::string JsonWriter::TakeString() {
    if (!ownBuffer_) return {};
    // The string is handed over whole, so it has to be settled first. The contexts and the end
    // flag are not touched, so with Validate on, another document after a complete one needs
    // Reset().
    Settle();
    std::string text = std::move(own_);
    own_.clear();
    text_.SetUsed(0);
    return text;
}

void JsonWriter::DoValidation(Condition condition) {
    WriterContext& context = contexts_.back();
    // Counts array elements and property names, but not the value after a name. This happens even
    // with Validate off, because PutNewline derives the commas from it: in {"a":1,"b":2} the count
    // is 2 at "b", which brings the comma.
    if (!context.ExpectingValue) ++context.Count;
    if (!Validate) return;
    if (hasReachedEnd_) throw JsonException("A complete JSON symbol has already been written");
    switch (condition) {
        case Condition::InArray:
            if (!context.InArray) throw JsonException("Can't close an array here");
            break;
        case Condition::InObject:
            if (!context.InObject || context.ExpectingValue) throw JsonException("Can't close an object here");
            break;
        // Used for opening a container, which is allowed at the root, in an array or after a
        // property name. Condition::Value is stricter and refuses the root, so a bare number or
        // string cannot be a document.
        case Condition::NotAProperty:
            if (context.InObject && !context.ExpectingValue) throw JsonException("Expected a property");
            break;
        case Condition::Property:
            if (!context.InObject || context.ExpectingValue) throw JsonException("Can't add a property here");
            break;
        case Condition::Value:
            if (!context.InArray && !(context.InObject && context.ExpectingValue)) {
                throw JsonException("Can't add a value here");
            }
            break;
    }
}

void JsonWriter::PutNewline(bool addComma) {
    const WriterContext& context = contexts_.back();
    // DoValidation must already have counted the current item, so a count of 1 means the first
    // one, which takes no comma. A value after its name stays on the name's line.
    if (addComma && !context.ExpectingValue && context.Count > 1) text_.Put(',');
    if (PrettyPrint && wroteAnything_ && !context.ExpectingValue) text_.Put('\n');
}

void JsonWriter::PutIndentation() {
    if (PrettyPrint && !contexts_.back().ExpectingValue && indentation_ > 0) {
        std::memset(text_.Room(static_cast<std::size_t>(indentation_)), '\t', static_cast<std::size_t>(indentation_));
        text_.Advance(static_cast<std::size_t>(indentation_));
    }
}

void JsonWriter::Indent() {
    if (PrettyPrint) indentation_ += indentValue_;
}

void JsonWriter::Unindent() {
    if (PrettyPrint) indentation_ -= indentValue_;
}

void JsonWriter::OpenContainer(bool array) {
    DoValidation(Condition::NotAProperty);
    // The stack includes the root, so exactly kMaxJsonDepth containers can be open at once. This
    // limit holds even with Validate off.
    if (static_cast<int>(contexts_.size()) > kMaxJsonDepth) {
        throw JsonException("Output nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    // Separator and tabs belong to the parent, so they are written before the new context is
    // pushed and the indentation grows.
    PutNewline(true);
    PutIndentation();
    text_.Put(array ? '[' : '{');
    wroteAnything_ = true;
    WriterContext context;
    context.InArray = array;
    context.InObject = !array;
    contexts_.push_back(context);
    Indent();
}

void JsonWriter::CloseContainer(bool array) {
    DoValidation(array ? Condition::InArray : Condition::InObject);
    PutNewline(false);
    // With Validate off there can be more closes than opens; the root must stay, since the other
    // methods call back() on the stack without checking.
    if (contexts_.size() > 1) contexts_.pop_back();
    if (contexts_.size() == 1) {
        hasReachedEnd_ = true;
    } else {
        // The closed container was the value its parent waited for. Clearing this before
        // PutIndentation matters: with the flag still set, the closing bracket of a property's
        // value would get no tabs.
        contexts_.back().ExpectingValue = false;
    }
    Unindent();
    PutIndentation();
    text_.Put(array ? ']' : '}');
    if (hasReachedEnd_) {
        // The document is complete, so a stream receives it now rather than at destruction.
        Settle();
        Flush();
    }
}

void JsonWriter::WriteObjectStart() { OpenContainer(false); }
void JsonWriter::WriteArrayStart() { OpenContainer(true); }
void JsonWriter::WriteObjectEnd() { CloseContainer(false); }
void JsonWriter::WriteArrayEnd() { CloseContainer(true); }

void JsonWriter::WritePropertyName(std::string_view name) {
    DoValidation(Condition::Property);
    PutNewline(true);
    PutIndentation();
    text_.PutString(name);
    if (PrettyPrint) {
        text_.Put(": ", 2);
    } else {
        text_.Put(':');
    }
    wroteAnything_ = true;
    // Makes the next value skip the count, the comma, the newline and the tabs, until AfterValue
    // or the closing of a container clears it.
    contexts_.back().ExpectingValue = true;
}

void JsonWriter::BeforeValue() {
    // Validation comes first, so a refused value throws before any of its text is written and the
    // count is up to date for the comma.
    DoValidation(Condition::Value);
    PutNewline(true);
    PutIndentation();
    wroteAnything_ = true;
}

void JsonWriter::Write(bool value) {
    BeforeValue();
    value ? text_.Put("true", 4) : text_.Put("false", 5);
    AfterValue();
}

void JsonWriter::WriteNull() {
    BeforeValue();
    text_.Put("null", 4);
    AfterValue();
}

template <class Integer>
void JsonWriter::WriteInteger(Integer value) {
    BeforeValue();
    text_.PutInteger(value);
    AfterValue();
}

void JsonWriter::Write(int32_t value) { WriteInteger(value); }
void JsonWriter::Write(int64_t value) { WriteInteger(value); }
void JsonWriter::Write(uint64_t value) { WriteInteger(value); }

void JsonWriter::Write(float value) {
    BeforeValue();
    text_.PutFloat(value);
    AfterValue();
}

void JsonWriter::Write(double value) {
    BeforeValue();
    text_.PutDouble(value);
    AfterValue();
}

void JsonWriter::Write(std::string_view value) {
    BeforeValue();
    text_.PutString(value);
    AfterValue();
}

void JsonWriter::Write(const char* value) {
    // Without an overload for pointers, a string literal would pick Write(bool), since a pointer
    // converts to bool by a built-in conversion that ranks above the one to string_view.
    if (value == nullptr) {
        WriteNull();
    } else {
        Write(std::string_view(value));
    }
}

}  // namespace Plume::Data::Json
