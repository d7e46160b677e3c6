/*
 * Builds, compares and prints the value tree. The factory functions set the kind and the one
 * matching payload, while Push and Set grow containers and turn a null value into the container
 * they need. Equality compares numbers by value across integer and float, and other kinds by
 * structure. ToText starts the recursive Write, which appends everything to a single string.
 */
#include "engine/resources/Value.h"

#include <charconv>
#include <cmath>

namespace engine {

Value Value::Bool(bool value) {
    Value v;
    v.kind_ = Kind::Bool;
    v.bool_ = value;
    return v;
}

Value Value::Int(int64_t value) {
    Value v;
    v.kind_ = Kind::Int;
    v.int_ = value;
    return v;
}

Value Value::Double(double value) {
    Value v;
    v.kind_ = Kind::Float;
    v.double_ = value;
    return v;
}

// Keeps two forms of the number: float_ holds the exact float for asFloat, and double_ the value
// of its shortest decimal text for printing and asDouble.
Value Value::Single(float value) {
    Value v = Double(value);
    v.single_ = true;
    v.float_ = value;
    // Infinities and NaN have no decimal digits to go through, so they keep the plainly widened
    // double.
    if (std::isfinite(value)) {
        char buffer[32];
        auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
        std::from_chars(buffer, written.ptr, v.double_);
    }
    return v;
}

Value Value::String(std::string value) {
    Value v;
    v.kind_ = Kind::String;
    v.string_ = std::move(value);
    return v;
}

Value Value::Array() {
    Value v;
    v.kind_ = Kind::Array;
    return v;
}

Value Value::Object() {
    Value v;
    v.kind_ = Kind::Object;
    return v;
}

// Meant for an array or a null value; the kind of any other value stays as it is.
void Value::Push(Value value) {
    if (kind_ == Kind::Null) kind_ = Kind::Array;
    items_.push_back(std::move(value));
}

const Value* Value::Find(std::string_view key) const {
    for (const Member& m : members_) {
        if (m.key == key) return &m.value;
    }
    return nullptr;
}

Value* Value::Find(std::string_view key) {
    for (Member& m : members_) {
        if (m.key == key) return &m.value;
    }
    return nullptr;
}

// A replaced member keeps its place in the order. The returned reference points into the member
// vector, so a later Set that appends may invalidate it.
Value& Value::Set(std::string_view key, Value value) {
    if (kind_ == Kind::Null) kind_ = Kind::Object;
    if (Value* existing = Find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    members_.push_back(Member{std::string(key), std::move(value)});
    return members_.back().value;
}

size_t Value::size() const {
    if (kind_ == Kind::Array) return items_.size();
    if (kind_ == Kind::Object) return members_.size();
    return 0;
}

const char* Value::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a boolean";
        case Kind::Int:
        case Kind::Float: return "a number";
        case Kind::String: return "a string";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
    }
    return "?";
}

bool operator==(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) {
        // Two integers are compared as integers, because doubles cannot tell all of them apart
        // beyond 2^53.
        if (a.isInt() && b.isInt()) return a.int_ == b.int_;
        // If either side came from a float, both are narrowed to float, so Single(0.1f) equals
        // Double(0.1). An integer equals a float of the same value, such as 1 and 1.0.
        if (a.single_ || b.single_) return a.asFloat() == b.asFloat();
        return a.asDouble() == b.asDouble();
    }
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case Value::Kind::Null: return true;
        case Value::Kind::Bool: return a.bool_ == b.bool_;
        case Value::Kind::String: return a.string_ == b.string_;
        case Value::Kind::Array: return a.items_ == b.items_;
        case Value::Kind::Object:
            // Member order counts: the same keys and values inserted in another order compare
            // unequal.
            if (a.members_.size() != b.members_.size()) return false;
            for (size_t i = 0; i < a.members_.size(); ++i) {
                if (a.members_[i].key != b.members_[i].key || !(a.members_[i].value == b.members_[i].value)) {
                    return false;
                }
            }
            return true;
        // Numbers were settled at the top, so the number kinds do not get this far.
        default: return false;
    }
}

namespace {

void WriteString(std::string& out, const std::string& text) {
    out += '"';
    // Read as unsigned char so that bytes of 0x80 and above, as in UTF-8 text, are not negative
    // and taken for control characters below; they are copied unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void WriteNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {  // JSON has no infinities: they read back as null
        out += "null";
        return;
    }
    char buffer[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // whatever the locale. A whole number gets no decimal point: 1.0 is written as 1.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void Newline(std::string& out, bool pretty, int depth) {
    if (!pretty) return;
    out += '\n';
    out.append(static_cast<size_t>(depth) * 2, ' ');
}

}  // namespace

// Expects the caller to have placed the start of the value already; depth is the level of the line
// it stands on, used for its closing bracket, and its contents go one level deeper.
void Value::Write(std::string& out, bool pretty, int depth) const {
    switch (kind_) {
        case Kind::Null: out += "null"; break;
        case Kind::Bool: out += bool_ ? "true" : "false"; break;
        case Kind::Int: out += std::to_string(int_); break;
        case Kind::Float: WriteNumber(out, double_); break;
        case Kind::String: WriteString(out, string_); break;
        case Kind::Array: {
            // Arrays of numbers and strings stay on one line; arrays holding containers take a line an item.
            bool nested = false;
            for (const Value& item : items_) nested = nested || item.isArray() || item.isObject();
            const bool lines = pretty && nested;
            out += '[';
            for (size_t i = 0; i < items_.size(); ++i) {
                // Only a pretty array on one line puts a space after the comma, as in [1, 2]; with
                // line breaks it would be left trailing.
                if (i) out += (pretty && !lines) ? ", " : ",";
                if (lines) Newline(out, pretty, depth + 1);
                items_[i].Write(out, pretty, depth + 1);
            }
            if (lines) Newline(out, pretty, depth);
            out += ']';
            break;
        }
        case Kind::Object:
            out += '{';
            for (size_t i = 0; i < members_.size(); ++i) {
                if (i) out += ',';
                Newline(out, pretty, depth + 1);
                WriteString(out, members_[i].key);
                out += pretty ? ": " : ":";
                members_[i].value.Write(out, pretty, depth + 1);
            }
            // An empty object stays {} on one line, even in pretty form.
            if (!members_.empty()) Newline(out, pretty, depth);
            out += '}';
            break;
    }
}

std::string Value::ToText(bool pretty) const {
    std::string out;
    Write(out, pretty, 0);
    return out;
}

}  // namespace engine
