#include "json/JsonWriter.h"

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

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Writes \uXXXX into out (6 bytes).
void PutEscape(char* out, uint32_t unit) {
    out[0] = '\\';
    out[1] = 'u';
    out[2] = kHex[(unit >> 12) & 0xF];
    out[3] = kHex[(unit >> 8) & 0xF];
    out[4] = kHex[(unit >> 4) & 0xF];
    out[5] = kHex[unit & 0xF];
}

// Adds ".0" to a general-form number text that would otherwise look like an integer (text has
// room for it); returns the new length.
std::size_t WithFraction(char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] == '.' || text[i] == 'E') return length;
    }
    text[length] = '.';
    text[length + 1] = '0';
    return length + 2;
}

}  // namespace

JsonWriter::JsonWriter() : out_(&own_) { contexts_.emplace_back(); }

JsonWriter::JsonWriter(std::string* builder) : out_(builder), ownBuffer_(false) {
    if (builder == nullptr) throw std::invalid_argument("writer");
    used_ = builder->size();
    contexts_.emplace_back();
}

JsonWriter::JsonWriter(std::ostream* sink) : out_(&own_), sink_(sink), ownBuffer_(false) {
    if (sink == nullptr) throw std::invalid_argument("writer");
    contexts_.emplace_back();
}

JsonWriter::~JsonWriter() {
    Settle();
    Flush();
}

void JsonWriter::Grow(std::size_t bytes) {
    std::size_t size = out_->size() * 2;
    if (size < used_ + bytes) size = used_ + bytes;
    if (size < 256) size = 256;
    out_->resize(size);
}

void JsonWriter::Settle() {
    if (out_->size() != used_) out_->resize(used_);
}

void JsonWriter::Flush() {
    if (sink_ && used_) {
        sink_->write(own_.data(), static_cast<std::streamsize>(used_));
        used_ = 0;
        own_.clear();
    }
}

void JsonWriter::SetIndentValue(int value) {
    indentation_ = indentValue_ == 0 ? 0 : (indentation_ / indentValue_) * value;
    indentValue_ = value;
}

void JsonWriter::Reset() {
    hasReachedEnd_ = false;
    contexts_.clear();
    contexts_.emplace_back();
    if (ownBuffer_) {
        own_.clear();
        used_ = 0;
    }
    wroteAnything_ = false;
}

std::string JsonWriter::ToString() const { return ownBuffer_ ? own_.substr(0, used_) : std::string(); }

std::string JsonWriter::TakeString() {
    if (!ownBuffer_) return {};
    Settle();
    std::string text = std::move(own_);
    own_.clear();
    used_ = 0;
    return text;
}

void JsonWriter::DoValidation(Condition condition) {
    WriterContext& context = contexts_.back();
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
    if (addComma && !context.ExpectingValue && context.Count > 1) Put(',');
    if (PrettyPrint && wroteAnything_ && !context.ExpectingValue) Put('\n');
}

void JsonWriter::PutIndentation() {
    if (PrettyPrint && !contexts_.back().ExpectingValue && indentation_ > 0) {
        std::memset(Room(static_cast<std::size_t>(indentation_)), '\t', static_cast<std::size_t>(indentation_));
        used_ += static_cast<std::size_t>(indentation_);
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
    if (static_cast<int>(contexts_.size()) > kMaxJsonDepth) {
        throw JsonException("Output nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    PutNewline(true);
    PutIndentation();
    Put(array ? '[' : '{');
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
    if (contexts_.size() > 1) contexts_.pop_back();
    if (contexts_.size() == 1) {
        hasReachedEnd_ = true;
    } else {
        contexts_.back().ExpectingValue = false;
    }
    Unindent();
    PutIndentation();
    Put(array ? ']' : '}');
    if (hasReachedEnd_) {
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
    PutString(name);
    if (PrettyPrint) {
        Put(": ", 2);
    } else {
        Put(':');
    }
    wroteAnything_ = true;
    contexts_.back().ExpectingValue = true;
}

void JsonWriter::BeforeValue() {
    DoValidation(Condition::Value);
    PutNewline(true);
    PutIndentation();
    wroteAnything_ = true;
}

void JsonWriter::Write(bool value) {
    BeforeValue();
    value ? Put("true", 4) : Put("false", 5);
    AfterValue();
}

void JsonWriter::WriteNull() {
    BeforeValue();
    Put("null", 4);
    AfterValue();
}

template <class Integer>
void JsonWriter::WriteInteger(Integer value) {
    BeforeValue();
    char* out = Room(24);
    used_ += static_cast<std::size_t>(std::to_chars(out, out + 24, value).ptr - out);
    AfterValue();
}

void JsonWriter::Write(int32_t value) { WriteInteger(value); }
void JsonWriter::Write(int64_t value) { WriteInteger(value); }
void JsonWriter::Write(uint64_t value) { WriteInteger(value); }

void JsonWriter::Write(float value) {
    BeforeValue();
    if (std::isfinite(value)) {
        char* out = Room(NumberChars::kMaxLength + 2);
        used_ += WithFraction(out, NumberChars::FormatFloat(value, out));
    } else {
        Put("null", 4);
    }
    AfterValue();
}

void JsonWriter::Write(double value) {
    BeforeValue();
    if (std::isfinite(value)) {
        char* out = Room(NumberChars::kMaxLength + 2);
        used_ += WithFraction(out, NumberChars::FormatDouble(value, out));
    } else {
        Put("null", 4);
    }
    AfterValue();
}

void JsonWriter::Write(std::string_view value) {
    BeforeValue();
    PutString(value);
    AfterValue();
}

void JsonWriter::Write(const char* value) {
    if (value == nullptr) {
        WriteNull();
    } else {
        Write(std::string_view(value));
    }
}

void JsonWriter::PutString(std::string_view text) {
    Put('"');
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        // A piece of the text at a time: each input byte gives at most 6 output bytes (a
        // four-byte character gives two escapes), and a character never spans two pieces.
        const char* const pieceEnd = end - p > 4096 ? p + 4096 : end;
        char* const begin = Room(4096 * 6 + 12);
        char* out = begin;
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
                if (_mm_movemask_epi8(special)) break;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
                out += 16;
                p += 16;
            }
            if (p == pieceEnd) break;
#endif
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c >= 0x20 && c <= 0x7E && c != '"' && c != '\\') {
                *out++ = static_cast<char>(c);
                ++p;
                continue;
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
            const std::size_t length = Utf8::Decode(p, end, codePoint);
            if (length == 0) {  // not UTF-8: the replacement character
                PutEscape(out, 0xFFFD);
                out += 6;
                ++p;
                continue;
            }
            if (codePoint >= 0x10000) {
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
        used_ += static_cast<std::size_t>(out - begin);
    }
    Put('"');
}

}  // namespace Plume::Data::Json
