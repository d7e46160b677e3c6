#pragma once
// Serialized fields. A component (or a plain struct held in a field) lists its fields once:
//
//     void Serialize(engine::Fields& f) override { f("interval", interval); f("label", label); }
//
// and the same method both fills the object from a template (f.reading()) and dumps it (f.writing()).
// Field forms in a template:
//   bool: true/false; integers and enums (by their number): 3; float, double: 0.5;
//   std::string: "text"; Vector2 [x, y]; Vector3 [x, y, z]; Rect [x, y, width, height];
//   Color [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA"; std::vector<T>: [ ... ];
//   a plain struct with a Serialize(Fields&) method: { "field": ... };
//   Ref<GameObject> / Ref<SomeComponent>: null, or the path of a node of the same template
//   ("" for its root, "Panel/Close" below it); {"path": "Panel", "index": 1} picks the second
//   component of the field's type on the node;
//   types with a FieldCodec (below): their own form (a sprite: "atlas path:sprite name").
// A field missing from the template keeps the value the code gave it. A field of the wrong form is
// reported (with its path) and keeps its value too.
#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Value.h"

namespace engine {

class Fields;

// How references are written and resolved for the tree being read or dumped (the template loader and
// Instantiate provide one). A reference names a node; `index` picks, for a component field, the
// index-th component of the field's type on that node (0 for the first, and for a GameObject field).
class FieldRefs {
public:
    virtual ~FieldRefs() = default;
    virtual Value Write(const GameObject& node, size_t index) = 0;
    // Arranges for `assign` to be called once the whole tree exists, with the node (null when it is
    // missing) and the index; assign says whether it found its target there. Returns an error text
    // for a value of the wrong form, else empty.
    virtual std::string Read(const Value& value, std::function<bool(GameObject*, size_t)> assign) = 0;
};

// Specialise for a type with a form of its own (a sprite, say), with
//     static Value Write(const T& value);
//     static std::string Read(const Value& value, T& out);  // an error text, or empty
template <class T>
struct FieldCodec;

namespace detail {
template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct RefTarget {
    using type = void;
};
template <class T>
struct RefTarget<Ref<T>> {
    using type = T;
};
template <class T>
constexpr bool kDependentFalse = false;
template <class T>
concept HasFieldCodec = requires(const T& value, const Value& v, T& out) {
    { FieldCodec<T>::Write(value) } -> std::same_as<Value>;
    { FieldCodec<T>::Read(v, out) } -> std::same_as<std::string>;
};
}  // namespace detail

// Metadata given after a field (`f("icon", icon, CheckResourceAttr("UI"))`): play ignores it, except
// for a check of the value a template gave the field; a describe dump lists it for authoring tools.
class FieldAttribute {
public:
    virtual ~FieldAttribute() = default;
    // The attribute's type name in a describe dump.
    virtual std::string Name() const = 0;
    // Its arguments, an object (members beside "type" in a describe dump).
    virtual Value Describe() const { return Value::Object(); }
    // Called once a template value was read into the field: a warning, or empty.
    virtual std::string CheckRead(const Value& /*read*/) const { return {}; }
};

// A plain struct serialized as a nested object.
template <class T>
concept SerializableStruct = !std::is_base_of_v<Object, T> && requires(T& t, Fields& f) { t.Serialize(f); };

class Fields {
public:
    enum class Mode { Read, Write, Describe };

    // Fills fields from `source` (an object value of a template).
    static Fields Reader(const Value& source, FieldRefs* refs = nullptr) { return Fields(&source, nullptr, refs); }
    // Dumps fields into `target` (made an object).
    static Fields Writer(Value& target, FieldRefs* refs = nullptr) {
        if (!target.isObject()) target = Value::Object();
        return Fields(nullptr, &target, refs);
    }
    // Lists the fields into `target` (made an object): each field as {"value": its dump} with
    // "attributes": [{"type": name, ...arguments}] when it has any. A describe dump writes too.
    static Fields Describer(Value& target, FieldRefs* refs = nullptr) {
        if (!target.isObject()) target = Value::Object();
        return Fields(nullptr, &target, refs, true);
    }
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    Mode mode() const { return target_ ? (describe_ ? Mode::Describe : Mode::Write) : Mode::Read; }
    bool reading() const { return target_ == nullptr; }
    bool writing() const { return target_ != nullptr; }
    bool describing() const { return describe_; }

    // Problems met while reading, each "field.path: what".
    const std::vector<std::string>& errors() const { return *errors_; }
    // What the fields' attributes found doubtful in the values read, each "field.path: what".
    const std::vector<std::string>& warnings() const { return *warnings_; }
    // Fields of the source that no call asked for (a misspelt name, a field since removed), with
    // their paths; for warnings once Serialize has run.
    std::vector<std::string> unused() const {
        std::vector<std::string> out = *unused_;
        AppendUnvisited(out);
        return out;
    }

    template <class T, class... Attributes>
        requires(std::is_base_of_v<FieldAttribute, Attributes> && ...)
    void operator()(std::string_view name, T& value, const Attributes&... attributes) {
        std::string path = prefix_;
        path += name;
        if (reading()) {
            visited_.emplace_back(name);
            const Value* v = source_->Find(name);
            if (!v) return;
            const size_t errorsBefore = errors_->size();
            ReadValue(*v, value, path);
            if (errors_->size() != errorsBefore) return;
            if constexpr (sizeof...(Attributes) > 0) {
                for (const FieldAttribute* a : {static_cast<const FieldAttribute*>(&attributes)...}) {
                    std::string warning = a->CheckRead(*v);
                    if (!warning.empty()) warnings_->push_back(path + ": " + warning);
                }
            }
        } else if (describe_) {
            Value entry = Value::Object();
            entry.Set("value", WriteValue(value));
            if constexpr (sizeof...(Attributes) > 0) {
                Value list = Value::Array();
                for (const FieldAttribute* a : {static_cast<const FieldAttribute*>(&attributes)...}) {
                    Value item = Value::Object();
                    item.Set("type", Value::String(a->Name()));
                    Value args = a->Describe();
                    for (const Value::Member& m : args.members()) item.Set(m.key, m.value);
                    list.Push(std::move(item));
                }
                entry.Set("attributes", std::move(list));
            }
            target_->Set(name, std::move(entry));
        } else {
            target_->Set(name, WriteValue(value));
        }
    }

private:
    Fields(const Value* source, Value* target, FieldRefs* refs, bool describe = false)
        : source_(source),
          target_(target),
          refs_(refs),
          errors_(&ownErrors_),
          unused_(&ownUnused_),
          warnings_(&ownWarnings_),
          describe_(describe) {}
    Fields(const Fields& parent, const Value* source, Value* target, std::string prefix)
        : source_(source),
          target_(target),
          refs_(parent.refs_),
          errors_(parent.errors_),
          unused_(parent.unused_),
          warnings_(parent.warnings_),
          prefix_(std::move(prefix)),
          describe_(parent.describe_) {}

    void AppendUnvisited(std::vector<std::string>& out) const {
        if (!source_) return;
        for (const Value::Member& m : source_->members()) {
            bool seen = false;
            for (const std::string& name : visited_) seen = seen || name == m.key;
            if (!seen) out.push_back(prefix_ + m.key);
        }
    }

    void Fail(const std::string& path, const std::string& what) { errors_->push_back(path + ": " + what); }
    void Expected(const std::string& path, const char* what, const Value& got) {
        Fail(path, std::string("expected ") + what + ", found " + Value::KindName(got.kind()));
    }

    bool ReadFloats(const Value& v, float* out, size_t count, const std::string& path, const char* what) {
        if (!v.isArray() || v.size() != count) {
            Expected(path, what, v);
            return false;
        }
        for (const Value& item : v.items()) {
            if (!item.isNumber()) {
                Expected(path, what, v);
                return false;
            }
        }
        for (size_t i = 0; i < count; ++i) out[i] = v.items()[i].asFloat();
        return true;
    }

    static Value Floats(std::initializer_list<float> values) {
        Value out = Value::Array();
        for (float f : values) out.Push(Value::Single(f));
        return out;
    }

    template <class T>
    void ReadValue(const Value& v, T& out, const std::string& path) {
        if constexpr (detail::HasFieldCodec<T>) {
            std::string error = FieldCodec<T>::Read(v, out);
            if (!error.empty()) Fail(path, error);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (v.isBool()) out = v.asBool();
            else Expected(path, "true or false", v);
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            if (ReadInteger(v, raw, path)) out = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            ReadInteger(v, out, path);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!v.isNumber()) Expected(path, "a number", v);
            else if constexpr (std::is_same_v<T, float>) out = v.asFloat();
            else out = static_cast<T>(v.asDouble());
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (v.isString()) out = v.asString();
            else Expected(path, "a string", v);
        } else if constexpr (std::is_same_v<T, Vector2>) {
            float f[2];
            if (ReadFloats(v, f, 2, path, "[x, y]")) out = Vector2(f[0], f[1]);
        } else if constexpr (std::is_same_v<T, Vector3>) {
            float f[3];
            if (ReadFloats(v, f, 3, path, "[x, y, z]")) out = Vector3(f[0], f[1], f[2]);
        } else if constexpr (std::is_same_v<T, Rect>) {
            float f[4];
            if (ReadFloats(v, f, 4, path, "[x, y, width, height]")) out = Rect(f[0], f[1], f[2], f[3]);
        } else if constexpr (std::is_same_v<T, Color>) {
            if (v.isString()) {
                if (auto c = Color::FromHex(v.asString())) out = *c;
                else Fail(path, "not a colour: \"" + v.asString() + "\"");
            } else {
                float f[4];
                if (ReadFloats(v, f, 4, path, "[r, g, b, a] or \"#RRGGBBAA\"")) out = Color(f[0], f[1], f[2], f[3]);
            }
        } else if constexpr (detail::IsStdVector<T>::value) {
            if (!v.isArray()) {
                Expected(path, "an array", v);
                return;
            }
            out.clear();
            out.resize(v.size());
            for (size_t i = 0; i < v.size(); ++i) {
                std::string itemPath = path + "[" + std::to_string(i) + "]";
                if constexpr (std::is_same_v<typename T::value_type, bool>) {
                    bool b = false;
                    ReadValue(v.items()[i], b, itemPath);
                    out[i] = b;
                } else {
                    ReadValue(v.items()[i], out[i], itemPath);
                }
            }
        } else if constexpr (!std::is_void_v<typename detail::RefTarget<T>::type>) {
            using Target = typename detail::RefTarget<T>::type;
            static_assert(std::is_base_of_v<Object, Target>, "a Ref field names a GameObject or a component");
            if (v.isNull()) {
                out = nullptr;
                return;
            }
            if (!refs_) {
                Fail(path, "references cannot be read here");
                return;
            }
            // Ref fields are resolved after the whole tree is read: they must be members, not locals.
            T* slot = &out;
            std::string error = refs_->Read(v, [slot](GameObject* node, size_t index) {
                Target* found = nullptr;
                if constexpr (std::is_base_of_v<GameObject, Target>) {
                    found = index == 0 ? node : nullptr;
                } else if (node) {
                    std::vector<Target*> all = node->template GetComponents<Target>();
                    if (index < all.size()) found = all[index];
                }
                *slot = found;
                return found != nullptr;
            });
            if (!error.empty()) Fail(path, error);
        } else if constexpr (SerializableStruct<T>) {
            if (!v.isObject()) {
                Expected(path, "an object", v);
                return;
            }
            Fields nested(*this, &v, nullptr, path + ".");
            out.Serialize(nested);
            nested.AppendUnvisited(*unused_);
        } else {
            static_assert(detail::kDependentFalse<T>, "this field type has no serialized form");
        }
    }

    template <class T>
    bool ReadInteger(const Value& v, T& out, const std::string& path) {
        if (!v.isNumber()) {
            Expected(path, "an integer", v);
            return false;
        }
        if (!v.isInt()) {
            // Range first: converting a double outside int64's range is undefined.
            const double d = v.asDouble();
            if (!(d >= -0x1p63 && d < 0x1p63)) {
                Fail(path, "integer " + v.ToText() + " out of range");
                return false;
            }
            if (d != std::trunc(d)) {
                Fail(path, "expected an integer, found " + v.ToText());
                return false;
            }
        }
        int64_t i = v.asInt();
        bool fits;
        if constexpr (std::is_signed_v<T>) {
            fits = i >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                   i <= static_cast<int64_t>(std::numeric_limits<T>::max());
        } else {
            fits = i >= 0 && static_cast<uint64_t>(i) <= static_cast<uint64_t>(std::numeric_limits<T>::max());
        }
        if (!fits) {
            Fail(path, "integer " + std::to_string(i) + " out of range");
            return false;
        }
        out = static_cast<T>(i);
        return true;
    }

    template <class T>
    Value WriteValue(const T& value) {
        if constexpr (detail::HasFieldCodec<T>) {
            return FieldCodec<T>::Write(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            return Value::Bool(value);
        } else if constexpr (std::is_enum_v<T>) {
            return Value::Int(static_cast<int64_t>(value));
        } else if constexpr (std::is_integral_v<T>) {
            return Value::Int(static_cast<int64_t>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            return Value::Single(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return Value::Double(static_cast<double>(value));
        } else if constexpr (std::is_same_v<T, std::string>) {
            return Value::String(value);
        } else if constexpr (std::is_same_v<T, Vector2>) {
            return Floats({value.x, value.y});
        } else if constexpr (std::is_same_v<T, Vector3>) {
            return Floats({value.x, value.y, value.z});
        } else if constexpr (std::is_same_v<T, Rect>) {
            return Floats({value.x, value.y, value.width, value.height});
        } else if constexpr (std::is_same_v<T, Color>) {
            return Floats({value.r, value.g, value.b, value.a});
        } else if constexpr (detail::IsStdVector<T>::value) {
            Value out = Value::Array();
            for (const auto& item : value) {
                if constexpr (std::is_same_v<typename T::value_type, bool>) {
                    out.Push(Value::Bool(static_cast<bool>(item)));
                } else {
                    out.Push(WriteValue(item));
                }
            }
            return out;
        } else if constexpr (!std::is_void_v<typename detail::RefTarget<T>::type>) {
            using Target = typename detail::RefTarget<T>::type;
            static_assert(std::is_base_of_v<Object, Target>, "a Ref field names a GameObject or a component");
            Target* object = value.get();
            if (!object || !refs_) return Value();
            if constexpr (std::is_base_of_v<GameObject, Target>) {
                return refs_->Write(*object, 0);
            } else {
                GameObject* node = object->gameObject();
                std::vector<Target*> all = node->template GetComponents<Target>();
                size_t index = 0;
                while (index < all.size() && all[index] != object) ++index;
                return refs_->Write(*node, index);
            }
        } else if constexpr (SerializableStruct<T>) {
            Value out = Value::Object();
            Fields nested(*this, nullptr, &out, std::string());
            // Serialize is not const: the one method both reads and writes.
            const_cast<T&>(value).Serialize(nested);
            return out;
        } else {
            static_assert(detail::kDependentFalse<T>, "this field type has no serialized form");
        }
    }

    const Value* source_ = nullptr;
    Value* target_ = nullptr;
    FieldRefs* refs_ = nullptr;
    std::vector<std::string> ownErrors_;
    std::vector<std::string> ownUnused_;
    std::vector<std::string> ownWarnings_;
    std::vector<std::string>* errors_;
    std::vector<std::string>* unused_;
    std::vector<std::string>* warnings_;
    std::string prefix_;
    std::vector<std::string> visited_;
    bool describe_ = false;
};

}  // namespace engine
