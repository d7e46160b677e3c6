/*
 * Builds JSON text from a sequence of calls, using a stack of contexts to decide where commas,
 * line breaks and indentation go and which call is legal next. A call first checks and counts
 * itself against the top context, then writes its separators, then its token. Text collects in the
 * writer's own buffer or the caller's string; with a stream, the own buffer is handed over on
 * Flush. The bottom context stands for the document root, and closing back down to it marks the
 * document complete.
 */
#include "foundation/json/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "foundation/json/JsonException.h"
#include "foundation/json/NumberText.h"
#include "foundation/json/Utf8.h"

namespace Plume::Data::Json {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendEscape(std::string& out, uint32_t unit) {
    char escape[6] = {'\\', 'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF],
                      kHex[unit & 0xF]};
    out.append(escape, 6);
}

// Appends the general-form number text and ".0" when it would otherwise look like an integer.
void AppendFloatText(std::string& out, const char* text, std::size_t length) {
    // For example, "3" becomes "3.0", while "0.5" and "1E+20" stay as they are.
    out.append(text, length);
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] == '.' || text[i] == 'E') return;
    }
    out.append(".0", 2);
}

}  // namespace

JsonWriter::JsonWriter() : out_(&own_) { contexts_.emplace_back(); }

// The string is borrowed and must outlive its use here. With ownBuffer_ false, ToString returns an
// empty string and Reset leaves the text alone.
JsonWriter::JsonWriter(std::string* builder) : out_(builder), ownBuffer_(false) {
    if (builder == nullptr) throw std::invalid_argument("writer");
    contexts_.emplace_back();
}

// The stream must outlive the writer, because the destructor still flushes to it.
JsonWriter::JsonWriter(std::ostream* sink) : out_(&own_), sink_(sink), ownBuffer_(false) {
    if (sink == nullptr) throw std::invalid_argument("writer");
    contexts_.emplace_back();
}

JsonWriter::~JsonWriter() { Flush(); }

void JsonWriter::Flush() {
    if (sink_ && !own_.empty()) {
        sink_->write(own_.data(), static_cast<std::streamsize>(own_.size()));
        own_.clear();
    }
}

// Rescales the current indentation to keep its depth: 4 with a unit of 2 is two levels, so a new
// unit of 3 gives 6. A unit of 0 is tested first to avoid dividing by zero.
void JsonWriter::SetIndentValue(int value) {
    indentation_ = indentValue_ == 0 ? 0 : (indentation_ / indentValue_) * value;
    indentValue_ = value;
}

void JsonWriter::Reset() {
    hasReachedEnd_ = false;
    contexts_.clear();
    contexts_.emplace_back();
    if (ownBuffer_) own_.clear();
    wroteAnything_ = false;
}

std::string JsonWriter::ToString() const { return ownBuffer_ ? own_ : std::string(); }

void JsonWriter::DoValidation(Condition condition) {
    WriterContext& context = contexts_.back();
    // Counted even when Validate is off, since PutNewline relies on it for commas. A property's
    // value isn't counted, because its name already was.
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
        // Containers may open at the root, in an array or after a property name. Condition::Value
        // is stricter and refuses the root, so with Validate on a document can't be a bare scalar.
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
    // Count already includes the item being written: in [1,2] the 2 raises it to 2, which puts the
    // comma before it. A value after its property name gets neither comma nor line break.
    if (addComma && !context.ExpectingValue && context.Count > 1) out_->push_back(',');
    if (PrettyPrint && wroteAnything_ && !context.ExpectingValue) out_->push_back('\n');
}

void JsonWriter::PutIndentation() {
    if (PrettyPrint && !contexts_.back().ExpectingValue && indentation_ > 0) {
        out_->append(static_cast<std::size_t>(indentation_), '\t');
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
    // The root context is included in the size, so exactly kMaxJsonDepth containers can be open at
    // once. This limit holds even with Validate off.
    if (static_cast<int>(contexts_.size()) > kMaxJsonDepth) {
        throw JsonException("Output nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    // Separators belong to the parent, so they are written before the new context is pushed and
    // the indentation grows.
    PutNewline(true);
    PutIndentation();
    out_->push_back(array ? '[' : '{');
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
    // The root context must stay, since other methods read contexts_.back() unconditionally.
    if (contexts_.size() > 1) contexts_.pop_back();
    if (contexts_.size() == 1) {
        hasReachedEnd_ = true;
    } else {
        // The closed container may have been a property's value. Clearing this before
        // PutIndentation also lets the closing bracket be indented.
        contexts_.back().ExpectingValue = false;
    }
    Unindent();
    PutIndentation();
    out_->push_back(array ? ']' : '}');
    if (hasReachedEnd_) Flush();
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
        out_->append(": ", 2);
    } else {
        out_->push_back(':');
    }
    wroteAnything_ = true;
    // Makes the next value follow on the same line, without being counted as another member.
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
    value ? out_->append("true", 4) : out_->append("false", 5);
    AfterValue();
}

void JsonWriter::WriteNull() {
    BeforeValue();
    out_->append("null", 4);
    AfterValue();
}

template <class Integer>
void JsonWriter::WriteInteger(Integer value) {
    BeforeValue();
    // The longest 64-bit integers take 20 characters, so to_chars can't run out of room. It adds
    // no terminator; result.ptr marks the end.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_->append(buffer, result.ptr);
    AfterValue();
}

void JsonWriter::Write(int32_t value) { WriteInteger(value); }
void JsonWriter::Write(int64_t value) { WriteInteger(value); }
void JsonWriter::Write(uint64_t value) { WriteInteger(value); }

void JsonWriter::Write(float value) {
    BeforeValue();
    // JSON has no NaN or infinity, so these become null.
    if (std::isfinite(value)) {
        char buffer[NumberChars::kMaxLength];
        AppendFloatText(*out_, buffer, NumberChars::FormatFloat(value, buffer));
    } else {
        out_->append("null", 4);
    }
    AfterValue();
}

void JsonWriter::Write(double value) {
    BeforeValue();
    if (std::isfinite(value)) {
        char buffer[NumberChars::kMaxLength];
        AppendFloatText(*out_, buffer, NumberChars::FormatDouble(value, buffer));
    } else {
        out_->append("null", 4);
    }
    AfterValue();
}

void JsonWriter::Write(std::string_view value) {
    BeforeValue();
    PutString(value);
    AfterValue();
}

void JsonWriter::Write(const char* value) {
    // Tested first because a string_view can't be built from a null pointer.
    if (value == nullptr) {
        WriteNull();
    } else {
        Write(std::string_view(value));
    }
}

void JsonWriter::PutString(std::string_view text) {
    std::string& out = *out_;
    out.push_back('"');
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        // Run of printable ASCII that needs no escape.
        const char* run = p;
        while (p < end) {
            unsigned char c = static_cast<unsigned char>(*p);
            if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') break;
            ++p;
        }
        if (p > run) out.append(run, p);
        if (p == end) break;
        unsigned char c = static_cast<unsigned char>(*p);
        switch (c) {
            case '"': out.append("\\\"", 2); ++p; continue;
            case '\\': out.append("\\\\", 2); ++p; continue;
            case '\b': out.append("\\b", 2); ++p; continue;
            case '\t': out.append("\\t", 2); ++p; continue;
            case '\n': out.append("\\n", 2); ++p; continue;
            case '\f': out.append("\\f", 2); ++p; continue;
            case '\r': out.append("\\r", 2); ++p; continue;
            // Leaves only the switch, whereas the cases above continue with the next character.
            default: break;
        }
        if (c < 0x80) {  // other control characters and DEL
            AppendEscape(out, c);
            ++p;
            continue;
        }
        uint32_t codePoint = 0;
        std::size_t length = Utf8::Decode(p, end, codePoint);
        if (length == 0) {  // not UTF-8: the replacement character
            AppendEscape(out, 0xFFFD);
            ++p;
            continue;
        }
        if (codePoint >= 0x10000) {
            // Splits the code point into a surrogate pair: U+1F600 leaves 0xF600, giving D83D from
            // the upper bits and DE00 from the low ten.
            codePoint -= 0x10000;
            AppendEscape(out, 0xD800 + (codePoint >> 10));
            AppendEscape(out, 0xDC00 + (codePoint & 0x3FF));
        } else {
            AppendEscape(out, codePoint);
        }
        p += length;
    }
    out.push_back('"');
}

}  // namespace Plume::Data::Json
