#pragma once
// A small tree of field values: what a serialized field reads from a template and what a dump writes.
// Objects keep their members in insertion order, so dumps are stable and follow the field order of the
// Serialize methods.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Value {
public:
    enum class Kind : uint8_t { Null, Bool, Int, Float, String, Array, Object };
    struct Member;

    Value() = default;
    static Value Bool(bool value);
    static Value Int(int64_t value);
    static Value Double(double value);
    // A float: written in the shortest text that reads back as the same float; as a double it is the
    // value of that text (0.1f gives 0.1, not 0.100000001490116).
    static Value Single(float value);
    static Value String(std::string value);
    static Value Array();
    static Value Object();

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::Float; }
    bool isInt() const { return kind_ == Kind::Int; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }

    bool asBool() const { return bool_; }
    // A float beyond int64's range saturates (NaN reads as 0).
    int64_t asInt() const {
        if (kind_ == Kind::Int) return int_;
        if (!(double_ == double_)) return 0;
        if (double_ <= -0x1p63) return std::numeric_limits<int64_t>::min();
        if (double_ >= 0x1p63) return std::numeric_limits<int64_t>::max();
        return static_cast<int64_t>(double_);
    }
    double asDouble() const { return kind_ == Kind::Int ? static_cast<double>(int_) : double_; }
    // A number written as a float reads back as exactly that float.
    float asFloat() const { return single_ ? float_ : static_cast<float>(asDouble()); }
    const std::string& asString() const { return string_; }

    // Array items (empty for other kinds).
    const std::vector<Value>& items() const { return items_; }
    std::vector<Value>& items() { return items_; }
    void Push(Value value);
    // Object members in insertion order (empty for other kinds).
    const std::vector<Member>& members() const { return members_; }
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    // Replaces the member of that key or appends it; makes a null value an object.
    Value& Set(std::string_view key, Value value);
    // Items of an array or members of an object.
    size_t size() const;

    // JSON text: compact, or indented by two spaces per level.
    std::string ToText(bool pretty = false) const;
    static const char* KindName(Kind kind);

    friend bool operator==(const Value& a, const Value& b);

private:
    void Write(std::string& out, bool pretty, int depth) const;

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    bool single_ = false;
    int64_t int_ = 0;
    double double_ = 0.0;
    float float_ = 0.0f;
    std::string string_;
    std::vector<Value> items_;
    std::vector<Member> members_;
};

struct Value::Member {
    std::string key;
    Value value;
};

}  // namespace engine
