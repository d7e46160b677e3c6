#pragma once

// Streaming JSON writer that checks the order of calls. Compact by default; PrettyPrint puts every
// value on its own line, indented with one tab per level. Every character outside 0x20-0x7E is
// written as a \u escape (upper-case hex; a character beyond the basic plane as its two surrogate
// halves), apart from \b \t \n \f \r. Floats carry 7 significant digits and doubles 15, with ".0"
// added where the text would look like an integer; not-a-number and the infinities, which JSON
// cannot express, are written as null.

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "json/TextOut.h"

namespace Plume::Data::Json {

// The checks of the writer.
enum class Condition : int { InArray = 0, InObject = 1, NotAProperty = 2, Property = 3, Value = 4 };

struct WriterContext {
    int Count = 0;
    bool InArray = false;
    bool InObject = false;
    bool ExpectingValue = false;
};

class JsonWriter {
public:
    // Writes into the writer's own buffer (ToString()).
    JsonWriter();
    // Appends to a caller's string; nullptr: std::invalid_argument("writer").
    explicit JsonWriter(std::string* builder);
    // Writes to a caller's stream (flushed at the end of each document and on destruction);
    // nullptr: std::invalid_argument("writer").
    explicit JsonWriter(std::ostream* sink);
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    bool PrettyPrint = false;
    bool Validate = true;

    int IndentValue() const { return indentValue_; }
    void SetIndentValue(int value);
    std::ostream* TextWriter() const { return sink_; }

    void WriteObjectStart();
    void WritePropertyName(std::string_view name);
    void WriteObjectEnd();
    void WriteArrayStart();
    void WriteArrayEnd();

    void Write(bool value);
    void Write(int32_t value);
    void Write(int64_t value);
    void Write(uint64_t value);
    void Write(float value);
    void Write(double value);
    void Write(std::string_view value);
    void Write(const std::string& value) { Write(std::string_view(value)); }
    void Write(const char* value);  // nullptr: null
    void WriteNull();

    void Reset();
    // The own buffer's text; empty for a writer into a caller's string or stream.
    std::string ToString() const;
    // The own buffer's text, taken out of the writer (which is then empty).
    std::string TakeString();

private:
    void DoValidation(Condition condition);
    void PutNewline(bool addComma);
    void Indent();
    void Unindent();
    void PutIndentation();
    void Settle() { text_.Settle(); }
    void OpenContainer(bool array);
    void CloseContainer(bool array);
    void BeforeValue();
    template <class Integer>
    void WriteInteger(Integer value);
    void AfterValue() { contexts_.back().ExpectingValue = false; }
    void Flush();

    std::string own_;
    Detail::TextOut text_;
    std::ostream* sink_ = nullptr;
    bool ownBuffer_ = true;
    bool wroteAnything_ = false;
    std::vector<WriterContext> contexts_;
    bool hasReachedEnd_ = false;
    int indentation_ = 0;
    int indentValue_ = 1;
};

}  // namespace Plume::Data::Json
