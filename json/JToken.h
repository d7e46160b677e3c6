#pragma once

// The JSON token tree: objects (keys in insertion order), arrays and value tokens, shared by
// reference count. Missing keys read as None tokens named after the key, and every token answers
// three accessor families: As... (throws JInvalidTypeException on the wrong kind), Get... (an empty
// optional or pointer) and Opt... (the caller's default).
//
// Tokens are plain mutable objects without locking: build, read and write a tree on one thread.
// No operation recurses, so a tree of any depth is safe to copy, merge, write and destroy; the
// reader refuses texts nested deeper than kMaxJsonDepth.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "json/JsonException.h"
#include "json/JsonWriter.h"

namespace Plume::Data::Json {

enum class JType : uint8_t { None = 0, Null = 1, Bool = 2, Number = 3, String = 4, Object = 5, Array = 6 };

// "None", "Null", "Bool", "Number", "String", "Object", "Array".
const char* JTypeName(JType type);

// The class of a token (finer than JType: the four number classes differ).
enum class JKind : uint8_t { None, Null, Bool, Int, Long, Float, Double, String, Object, Array };

class JToken;
class JValue;
class JBool;
class JInt;
class JLong;
class JFloat;
class JDouble;
class JString;
class JNone;
class JNull;
class JCollection;
class JObject;
class JArray;

// The held value of a value token; monostate for a string token without text.
using JValueVariant = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string>;

namespace Detail {

// Immutable reference-counted text: keys, token names and string values.
struct TextRep {
    uint32_t refs;
    uint32_t size;
    uint32_t hash;
    char data[4];  // size + 1 bytes, NUL-terminated

    static TextRep* Make(std::string_view text);
    std::string_view View() const { return {Data(), size}; }
    const char* Data() const { return reinterpret_cast<const char*>(this) + offsetof(TextRep, data); }
};

uint32_t HashText(std::string_view text);
void FreeText(TextRep* rep) noexcept;
inline void RetainText(TextRep* rep) noexcept {
    if (rep) ++rep->refs;
}
inline void ReleaseText(TextRep* rep) noexcept {
    if (rep && --rep->refs == 0) FreeText(rep);
}

// Owning handle of a TextRep; empty means absent.
class SharedText {
public:
    SharedText() = default;
    explicit SharedText(std::string_view text) : rep_(TextRep::Make(text)) {}
    SharedText(const SharedText& other) noexcept : rep_(other.rep_) { RetainText(rep_); }
    SharedText(SharedText&& other) noexcept : rep_(std::exchange(other.rep_, nullptr)) {}
    SharedText& operator=(const SharedText& other) noexcept {
        RetainText(other.rep_);
        ReleaseText(rep_);
        rep_ = other.rep_;
        return *this;
    }
    SharedText& operator=(SharedText&& other) noexcept {
        if (this != &other) {
            ReleaseText(rep_);
            rep_ = std::exchange(other.rep_, nullptr);
        }
        return *this;
    }
    ~SharedText() { ReleaseText(rep_); }

    // Takes over a reference the caller holds.
    static SharedText Adopt(TextRep* rep) noexcept {
        SharedText text;
        text.rep_ = rep;
        return text;
    }
    // Takes another reference to rep.
    static SharedText Share(TextRep* rep) noexcept {
        SharedText text;
        RetainText(rep);
        text.rep_ = rep;
        return text;
    }

    bool HasValue() const noexcept { return rep_ != nullptr; }
    std::string_view View() const noexcept { return rep_ ? rep_->View() : std::string_view(); }
    TextRep* Rep() const noexcept { return rep_; }

private:
    TextRep* rep_ = nullptr;
};

// Pointers that take plain values: to a token (a JNull for an absent text) and to a value token (a
// JString without text for an absent text).
template <class T>
inline constexpr bool kTakesValues = std::is_same_v<T, JToken> || std::is_same_v<T, JValue>;

void RetainToken(const JToken* token) noexcept;
void ReleaseToken(const JToken* token) noexcept;
std::string TypeName(const std::type_info& type);
class TreeBuilder;
struct TreeOps;

}  // namespace Detail

// Reference-counting pointer to a token. An empty pointer is an absent token.
template <class T>
class JPtr {
public:
    using element_type = T;

    JPtr() noexcept = default;
    JPtr(std::nullptr_t) noexcept {}
    explicit JPtr(T* token) noexcept : p_(token) {
        if (p_) Detail::RetainToken(p_);
    }
    JPtr(const JPtr& other) noexcept : p_(other.p_) {
        if (p_) Detail::RetainToken(p_);
    }
    JPtr(JPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    JPtr(const JPtr<U>& other) noexcept : p_(other.get()) {
        if (p_) Detail::RetainToken(p_);
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    JPtr(JPtr<U>&& other) noexcept : p_(other.release()) {}

    // Implicit conversions of plain values to tokens.
    template <class B>
        requires(Detail::kTakesValues<T> && std::is_same_v<B, bool>)
    JPtr(B value);
    JPtr(int32_t value)
        requires Detail::kTakesValues<T>;
    JPtr(int64_t value)
        requires Detail::kTakesValues<T>;
    JPtr(float value)
        requires Detail::kTakesValues<T>;
    JPtr(double value)
        requires Detail::kTakesValues<T>;
    // nullptr text: a JNull (a JString without text for a JValue pointer).
    JPtr(const char* value)
        requires Detail::kTakesValues<T>;
    JPtr(std::string_view value)
        requires Detail::kTakesValues<T>;
    JPtr(const std::string& value)
        requires Detail::kTakesValues<T>
        : JPtr(std::string_view(value)) {}
    // An empty optional: a JNull.
    template <class V>
        requires(std::is_same_v<T, JToken> &&
                 (std::is_same_v<V, bool> || std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t> ||
                  std::is_same_v<V, float> || std::is_same_v<V, double> || std::is_same_v<V, std::string>))
    JPtr(const std::optional<V>& value);

    ~JPtr() {
        if (p_) Detail::ReleaseToken(p_);
    }

    JPtr& operator=(const JPtr& other) noexcept {
        JPtr(other).swap(*this);
        return *this;
    }
    JPtr& operator=(JPtr&& other) noexcept {
        JPtr(std::move(other)).swap(*this);
        return *this;
    }

    T* get() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    T* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    void swap(JPtr& other) noexcept { std::swap(p_, other.p_); }
    // Gives up the reference without releasing it.
    T* release() noexcept { return std::exchange(p_, nullptr); }
    // Takes over a reference the caller already holds.
    static JPtr Adopt(T* token) noexcept {
        JPtr ptr;
        ptr.p_ = token;
        return ptr;
    }

private:
    T* p_ = nullptr;
};

using JTokenPtr = JPtr<JToken>;
using JValuePtr = JPtr<JValue>;
using JCollectionPtr = JPtr<JCollection>;
using JObjectPtr = JPtr<JObject>;
using JArrayPtr = JPtr<JArray>;

// Records that convert themselves to an object.
class IToJson {
public:
    virtual ~IToJson() = default;
    virtual JObjectPtr ToJson() const = 0;
};

class JToken {
public:
    JType Type() const noexcept { return type_; }
    JKind Kind() const noexcept { return kind_; }

    // The key the token was last stored under (empty and HasName() false when absent).
    std::string_view Name() const noexcept { return name_.View(); }
    bool HasName() const noexcept { return name_.HasValue(); }
    void SetName(std::string_view name) { name_ = Detail::SharedText(name); }
    void ClearName() noexcept { name_ = Detail::SharedText(); }

    // The tree of the first value of the text, or an empty pointer when the text holds no value
    // (empty, white space or comments only). Text errors raise JsonException.
    static JTokenPtr Parse(std::string_view json);
    // Parse, with def for any error.
    static JTokenPtr OptParse(std::string_view json, JTokenPtr def);
    // A token for a plain value, a token, an optional or a sequence (an array of its elements).
    template <class V>
    static JTokenPtr Create(const V& value);

    bool Is(JType type) const noexcept { return type_ == type; }
    bool IsNone() const noexcept { return type_ == JType::None; }
    bool IsNull() const noexcept { return type_ == JType::Null; }
    bool IsValid() const noexcept { return type_ != JType::None && type_ != JType::Null; }
    bool IsValue() const noexcept {
        return type_ == JType::Bool || type_ == JType::Number || type_ == JType::String;
    }
    bool IsBool() const noexcept { return type_ == JType::Bool; }
    bool IsNumber() const noexcept { return type_ == JType::Number; }
    bool IsString() const noexcept { return type_ == JType::String; }
    bool IsObject() const noexcept { return type_ == JType::Object; }
    bool IsArray() const noexcept { return type_ == JType::Array; }

    JValueVariant AsValue() const;
    std::optional<JValueVariant> GetValue() const;
    JValueVariant OptValue(JValueVariant def) const;

    bool AsBool() const;
    std::optional<bool> GetBool() const;
    bool OptBool(bool def) const;

    int32_t AsInt() const;
    std::optional<int32_t> GetInt() const;
    int32_t OptInt(int32_t def) const;

    int64_t AsLong() const;
    std::optional<int64_t> GetLong() const;
    int64_t OptLong(int64_t def) const;

    float AsFloat() const;
    std::optional<float> GetFloat() const;
    float OptFloat(float def) const;

    double AsDouble() const;
    std::optional<double> GetDouble() const;
    double OptDouble(double def) const;

    // A string token without text gives "" (AsString, OptString) or nullopt (GetString).
    std::string AsString() const;
    std::optional<std::string> GetString() const;
    std::string OptString(std::string_view def) const;
    std::string OptString() const { return OptString(std::string_view()); }

    JCollectionPtr AsCollection() const;
    JCollectionPtr GetCollection() const;
    JCollectionPtr OptCollection(JCollectionPtr def) const;
    JCollectionPtr OptCollection() const;  // a new empty array when this is no collection

    JArrayPtr AsArray() const;
    JArrayPtr GetArray() const;
    JArrayPtr OptArray(JArrayPtr def) const;
    JArrayPtr OptArray() const;

    JObjectPtr AsObject() const;
    JObjectPtr GetObject() const;
    JObjectPtr OptObject(JObjectPtr def) const;
    JObjectPtr OptObject() const;

    template <class E>
        requires std::is_enum_v<E>
    E AsEnum() const {
        return static_cast<E>(AsInt());
    }
    template <class E>
        requires std::is_enum_v<E>
    E OptEnum(E def) const {
        return static_cast<E>(OptInt(static_cast<int32_t>(def)));
    }

    // Indexers: on an object by key (a missing key gives a new JNone named after it; an int index
    // is the key of its decimal text), on an array by index (a string key must be an integer);
    // other tokens throw JInvalidTypeException.
    JTokenPtr operator[](int32_t index) const;
    JTokenPtr operator[](std::string_view key) const;
    void Set(int32_t index, JTokenPtr value);
    void Set(std::string_view key, JTokenPtr value);
    // Dotted path lookup on collections; a new JNone named path on other tokens.
    JTokenPtr Get(std::string_view path) const;
    int32_t Count() const;

    // A deep copy without a name.
    JTokenPtr Copy() const;
    void Write(JsonWriter& writer) const;
    // Compact JSON for collections; the bare value text for value tokens; "null" for None and Null.
    std::string ToString() const;
    // The pretty form; only collections can be written at the top of a document.
    std::string ToFormatString() const;
    // Value tokens: same class and value; None and Null: same class; collections: identity.
    bool Equals(const JToken& other) const noexcept;
    std::size_t GetHashCode() const noexcept;

protected:
    JToken(JKind kind, JType type) noexcept : kind_(kind), type_(type) {}
    ~JToken() = default;
    JToken(const JToken&) = delete;
    JToken& operator=(const JToken&) = delete;

    [[noreturn]] void ThrowInvalid(const char* operation) const;

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

private:
    friend void Detail::RetainToken(const JToken*) noexcept;
    friend void Detail::ReleaseToken(const JToken*) noexcept;
    friend class Detail::TreeBuilder;
    friend struct Detail::TreeOps;
    friend class JObject;

    mutable uint32_t refs_ = 0;
    JKind kind_;
    JType type_;
    Detail::SharedText name_;
};

template <class A, class B>
bool operator==(const JPtr<A>& a, const JPtr<B>& b) noexcept {
    if (!a || !b) return !a && !b;
    return a->Equals(*b);
}
template <class A>
bool operator==(const JPtr<A>& a, std::nullptr_t) noexcept {
    return !a;
}

class JValue : public JToken {
public:
    JValueVariant Value() const { return AsValue(); }

protected:
    using JToken::JToken;
};

class JBool final : public JValue {
public:
    static JPtr<JBool> New(bool value) { return JPtr<JBool>(new JBool(value)); }
    bool Value() const noexcept { return value_; }

private:
    explicit JBool(bool value) noexcept : JValue(JKind::Bool, JType::Bool), value_(value) {}
    friend class Detail::TreeBuilder;
    friend struct Detail::TreeOps;
    bool value_;
};

class JInt final : public JValue {
public:
    static JPtr<JInt> New(int32_t value) { return JPtr<JInt>(new JInt(value)); }
    int32_t Value() const noexcept { return value_; }

private:
    explicit JInt(int32_t value) noexcept : JValue(JKind::Int, JType::Number), value_(value) {}
    friend class Detail::TreeBuilder;
    friend struct Detail::TreeOps;
    int32_t value_;
};

class JLong final : public JValue {
public:
    static JPtr<JLong> New(int64_t value) { return JPtr<JLong>(new JLong(value)); }
    int64_t Value() const noexcept { return value_; }

private:
    explicit JLong(int64_t value) noexcept : JValue(JKind::Long, JType::Number), value_(value) {}
    friend class Detail::TreeBuilder;
    friend struct Detail::TreeOps;
    int64_t value_;
};

class JFloat final : public JValue {
public:
    static JPtr<JFloat> New(float value) { return JPtr<JFloat>(new JFloat(value)); }
    float Value() const noexcept { return value_; }

private:
    explicit JFloat(float value) noexcept : JValue(JKind::Float, JType::Number), value_(value) {}
    friend class Detail::TreeBuilder;
    friend struct Detail::TreeOps;
    float value_;
};

class JDouble final : public JValue {
public:
    static JPtr<JDouble> New(double value) { return JPtr<JDouble>(new JDouble(value)); }
    double Value() const noexcept { return value_; }

private:
    explicit JDouble(double value) noexcept : JValue(JKind::Double, JType::Number), value_(value) {}
    friend class Detail::TreeBuilder;
    friend struct Detail::TreeOps;
    double value_;
};

class JString final : public JValue {
public:
    static JPtr<JString> New(std::string_view text) { return JPtr<JString>(new JString(Detail::SharedText(text))); }
    // A string token without text (written as null).
    static JPtr<JString> NewAbsent() { return JPtr<JString>(new JString(Detail::SharedText())); }
    std::string_view Value() const noexcept { return text_.View(); }
    bool HasText() const noexcept { return text_.HasValue(); }

private:
    explicit JString(Detail::SharedText text) noexcept
        : JValue(JKind::String, JType::String), text_(std::move(text)) {}
    friend class Detail::TreeBuilder;
    friend struct Detail::TreeOps;
    Detail::SharedText text_;
};

class JNone final : public JToken {
public:
    static JPtr<JNone> New() { return JPtr<JNone>(new JNone()); }
    static JPtr<JNone> New(std::string_view name) {
        JPtr<JNone> none(new JNone());
        none->SetName(name);
        return none;
    }

private:
    JNone() noexcept : JToken(JKind::None, JType::None) {}
};

class JNull final : public JToken {
public:
    static JPtr<JNull> New() { return JPtr<JNull>(new JNull()); }

private:
    JNull() noexcept : JToken(JKind::Null, JType::Null) {}
};

class JCollection : public JToken {
public:
    // Iterates the children in order (an object's in entry order).
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = JToken;
        using difference_type = std::ptrdiff_t;
        using pointer = JToken*;
        using reference = JToken&;

        Iterator() = default;
        JToken& operator*() const noexcept;
        JToken* operator->() const noexcept { return &**this; }
        Iterator& operator++() noexcept;
        Iterator operator++(int) noexcept {
            Iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iterator& other) const noexcept { return index_ == other.index_; }

    private:
        friend class JCollection;
        Iterator(const JCollection* owner, uint32_t index) noexcept : owner_(owner), index_(index) {}
        void SkipHoles() noexcept;
        const JCollection* owner_ = nullptr;
        uint32_t index_ = 0;
    };

    Iterator begin() const noexcept;
    Iterator end() const noexcept;

protected:
    using JToken::JToken;
};

class JObject final : public JCollection, public IToJson {
public:
    static JObjectPtr New() { return JObjectPtr(new JObject()); }
    static JObjectPtr Parse(std::string_view json);
    // The parsed object, or a new empty object when parsing fails or gives no object.
    static JObjectPtr OptParse(std::string_view json);
    static JObjectPtr OptParse(std::string_view json, JObjectPtr def);

    JTokenPtr operator[](std::string_view key) const;
    JTokenPtr operator[](int32_t index) const;
    // Stores value under key (an absent value as a new JNull), in place when the key exists, else
    // in the most recently freed position or at the end; the value takes the key as its Name.
    void Set(std::string_view key, JTokenPtr value);
    void Set(int32_t index, JTokenPtr value);
    void Add(std::string_view key, JTokenPtr value) { Set(key, std::move(value)); }
    bool Remove(std::string_view key);
    void Clear() noexcept;
    int32_t Count() const noexcept { return static_cast<int32_t>(count_); }

    struct Entry {
        std::string_view Key;
        JToken& Value;
    };
    class EntryIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        EntryIterator() = default;
        Entry operator*() const noexcept;
        EntryIterator& operator++() noexcept;
        bool operator==(const EntryIterator& other) const noexcept { return index_ == other.index_; }

    private:
        friend class JObject;
        EntryIterator(const JObject* owner, uint32_t index) noexcept;
        const JObject* owner_ = nullptr;
        uint32_t index_ = 0;
    };
    struct EntryRange {
        const JObject* owner;
        EntryIterator begin() const noexcept { return EntryIterator(owner, 0); }
        EntryIterator end() const noexcept { return EntryIterator(owner, owner->size_); }
    };
    // The entries (key and child) in entry order; a live view.
    EntryRange Entries() const noexcept { return {this}; }

    class KeyIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        KeyIterator() = default;
        std::string_view operator*() const noexcept { return (*inner_).Key; }
        KeyIterator& operator++() noexcept {
            ++inner_;
            return *this;
        }
        bool operator==(const KeyIterator& other) const noexcept { return inner_ == other.inner_; }

    private:
        friend class JObject;
        explicit KeyIterator(EntryIterator inner) noexcept : inner_(inner) {}
        EntryIterator inner_;
    };
    struct KeyRange {
        const JObject* owner;
        KeyIterator begin() const noexcept { return KeyIterator(owner->Entries().begin()); }
        KeyIterator end() const noexcept { return KeyIterator(owner->Entries().end()); }
    };
    // The keys in entry order; a live view.
    KeyRange Keys() const noexcept { return {this}; }

    // Deep merge of other into this object; returns this object.
    JObject& Merge(const JObject& other);
    JObjectPtr ToJson() const override { return JObjectPtr(const_cast<JObject*>(this)); }

    // The child under key, or nullptr.
    JToken* Find(std::string_view key) const noexcept;

    ~JObject() override;

private:
    friend class JCollection;
    friend class Detail::TreeBuilder;
    friend struct Detail::TreeOps;

    struct Slot {
        // A free slot has no value; its key field then holds the next free position + 1.
        union {
            Detail::TextRep* key;
            uintptr_t nextFree;
        };
        JToken* value;
    };
    struct Index;

    JObject() noexcept : JCollection(JKind::Object, JType::Object) {}
    int64_t FindSlot(std::string_view key, uint32_t hash) const noexcept;
    // Stores value (one reference handed over) under key.
    void StoreRep(Detail::TextRep* key, JToken* value);
    void Reserve(uint32_t capacity);
    void RebuildIndex() const;
    void DropIndex() const noexcept;
    void IndexInsert(uint32_t position) const;
    static constexpr uint32_t kLinearLimit = 8;

    Slot* slots_ = nullptr;
    uint32_t size_ = 0;  // slots in use, free ones included
    uint32_t capacity_ = 0;
    uint32_t count_ = 0;
    uint32_t freeHead_ = 0;  // most recently freed position + 1; 0 when none
    mutable Index* index_ = nullptr;
};

class JArray final : public JCollection {
public:
    static JArrayPtr New() { return JArrayPtr(new JArray()); }
    // An array of Create(element) for each element of the sequence.
    template <class Range>
    static JArrayPtr New(const Range& elements) {
        JArrayPtr array = New();
        array->AddRange(elements);
        return array;
    }
    static JArrayPtr Parse(std::string_view json);
    static JArrayPtr OptParse(std::string_view json);
    static JArrayPtr OptParse(std::string_view json, JArrayPtr def);

    // A new array of each element's ToJson().
    template <class Range>
    static JArrayPtr From(const Range& elements) {
        JArrayPtr array = New();
        for (const auto& element : elements) array->Add(ToJsonOf(element));
        return array;
    }
    template <class Range, class Convert>
    static JArrayPtr From(const Range& elements, Convert convert) {
        JArrayPtr array = New();
        for (const auto& element : elements) array->Add(JTokenPtr(convert(element)));
        return array;
    }

    JTokenPtr operator[](int32_t index) const;
    JTokenPtr operator[](std::string_view key) const;
    void Set(int32_t index, JTokenPtr value);
    void Set(std::string_view key, JTokenPtr value);
    int32_t Count() const noexcept { return static_cast<int32_t>(size_); }
    bool IsReadOnly() const noexcept { return false; }

    JTokenPtr First() const;
    JTokenPtr Last() const;
    void Add(JTokenPtr item);
    // Throws std::out_of_range outside 0 .. Count.
    void Insert(int32_t index, JTokenPtr item);
    // Throws std::out_of_range outside 0 .. Count - 1.
    void RemoveAt(int32_t index);
    bool Remove(const JTokenPtr& item);
    int32_t IndexOf(const JTokenPtr& item) const noexcept;
    bool Contains(const JTokenPtr& item) const noexcept { return IndexOf(item) >= 0; }
    void Clear() noexcept;
    // Copies the children into array from position start on (std::out_of_range when it is short).
    void CopyTo(std::vector<JTokenPtr>& array, int32_t start) const;

    template <class Range>
    void AddRange(const Range& elements) {
        for (const auto& element : elements) Add(JToken::Create(element));
    }

    template <class T, class Convert>
    std::vector<T> ToArray(Convert convert) const {
        std::vector<T> result;
        result.reserve(size_);
        for (uint32_t i = 0; i < size_; ++i) result.push_back(convert(JTokenPtr(items_[i])));
        return result;
    }
    template <class T>
    std::vector<T> ToArray() const {
        return std::vector<T>(size_);
    }
    template <class T, class Convert>
    std::vector<T> ToList(Convert convert) const {
        return ToArray<T>(convert);
    }
    template <class T>
    std::vector<T> ToList() const {
        return {};
    }

    // Deep merge of other into this array; returns this array.
    JArray& Merge(const JArray& other);

    ~JArray();

private:
    friend class JCollection;
    friend class Detail::TreeBuilder;
    friend struct Detail::TreeOps;

    template <class E>
    static JTokenPtr ToJsonOf(const E& element) {
        if constexpr (requires { element->ToJson(); }) {
            return JTokenPtr(element->ToJson());
        } else {
            return JTokenPtr(element.ToJson());
        }
    }

    JArray() noexcept : JCollection(JKind::Array, JType::Array) {}
    void Reserve(uint32_t capacity);
    [[noreturn]] void ThrowIndex(int64_t index) const;

    JToken** items_ = nullptr;
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;
};

// ---- Inline definitions that need the complete classes.

template <class T>
template <class B>
    requires(Detail::kTakesValues<T> && std::is_same_v<B, bool>)
JPtr<T>::JPtr(B value) : JPtr(JBool::New(value)) {}

template <class T>
JPtr<T>::JPtr(int32_t value)
    requires Detail::kTakesValues<T>
    : JPtr(JInt::New(value)) {}

template <class T>
JPtr<T>::JPtr(int64_t value)
    requires Detail::kTakesValues<T>
    : JPtr(JLong::New(value)) {}

template <class T>
JPtr<T>::JPtr(float value)
    requires Detail::kTakesValues<T>
    : JPtr(JFloat::New(value)) {}

template <class T>
JPtr<T>::JPtr(double value)
    requires Detail::kTakesValues<T>
    : JPtr(JDouble::New(value)) {}

template <class T>
JPtr<T>::JPtr(const char* value)
    requires Detail::kTakesValues<T>
{
    if (value == nullptr) {
        if constexpr (std::is_same_v<T, JValue>) {
            p_ = JString::NewAbsent().release();
        } else {
            p_ = JNull::New().release();
        }
    } else {
        p_ = JString::New(value).release();
    }
}

template <class T>
JPtr<T>::JPtr(std::string_view value)
    requires Detail::kTakesValues<T>
    : JPtr(JString::New(value)) {}

template <class T>
template <class V>
    requires(std::is_same_v<T, JToken> &&
             (std::is_same_v<V, bool> || std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t> ||
              std::is_same_v<V, float> || std::is_same_v<V, double> || std::is_same_v<V, std::string>))
JPtr<T>::JPtr(const std::optional<V>& value) {
    if (value) {
        p_ = JPtr(*value).release();
    } else {
        p_ = JNull::New().release();
    }
}

namespace Detail {
template <class V>
struct IsJPtr : std::false_type {};
template <class V>
struct IsJPtr<JPtr<V>> : std::true_type {};
template <class V>
struct IsOptional : std::false_type {};
template <class V>
struct IsOptional<std::optional<V>> : std::true_type {};
}  // namespace Detail

template <class V>
JTokenPtr JToken::Create(const V& value) {
    using U = std::decay_t<V>;
    if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return JNull::New();
    } else if constexpr (Detail::IsJPtr<U>::value) {
        if (!value) return JNull::New();
        return JTokenPtr(value);
    } else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<JToken, std::remove_cv_t<std::remove_pointer_t<U>>>) {
        if (!value) return JNull::New();
        return JTokenPtr(const_cast<JToken*>(static_cast<const JToken*>(value)));
    } else if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, int32_t> || std::is_same_v<U, int64_t> ||
                         std::is_same_v<U, float> || std::is_same_v<U, double> || std::is_same_v<U, const char*> ||
                         std::is_same_v<U, char*> || std::is_same_v<U, std::string> ||
                         std::is_same_v<U, std::string_view>) {
        return JTokenPtr(value);
    } else if constexpr (Detail::IsOptional<U>::value) {
        if (!value) return JNull::New();
        return Create(*value);
    } else if constexpr (std::ranges::range<U>) {
        JArrayPtr array = JArray::New();
        array->AddRange(value);
        return array;
    } else {
        throw JInvalidTypeException("Can not cast from " + Detail::TypeName(typeid(U)) +
                                    " to Plume.Data.Json.JToken!");
    }
}

}  // namespace Plume::Data::Json

template <class T>
struct std::hash<Plume::Data::Json::JPtr<T>> {
    std::size_t operator()(const Plume::Data::Json::JPtr<T>& token) const noexcept {
        return token ? token->GetHashCode() : 0;
    }
};
