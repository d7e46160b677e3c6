/*
 * Turns pointers to a record's members into MemberInfo objects that work on a bare void pointer,
 * so one list can hold members of unrelated types. Field and Property wrap each pointer in a
 * FieldInfo or PropertyInfo, which casts the address back to T and hands the value to WriteMember,
 * ReadMember or SkipMember. Those templates are only declared here, and the include at the end
 * brings in the mapper, which needs these types first.
 */
#pragma once

// How a record tells the object mapper its members. A mapped type declares them once:
//
//   struct Car {
//       float Speed() const; void SetSpeed(float);
//       int32_t level = 0; std::string secret;
//       static void JsonMembers(JsonMemberList<Car>& m) {
//           m.Property("Speed", &Car::Speed, &Car::SetSpeed);
//           m.Field("level", &Car::level);
//           m.Field("secret", &Car::secret, JsonIgnoreAttribute{});
//       }
//   };
//
// A property given nullptr as its getter cannot be written out, nullptr as its setter cannot be read
// in. Properties come before fields, each in declaration order; a property named "Item" is skipped.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "json/JsonMetadata.h"

namespace Plume::Data::Json {

namespace Detail {

// Defined with the mapper.
template <class V>
void WriteMember(const V& value, JsonWriter& writer, int depth);
template <class V>
void ReadMember(V& target, JsonReader& reader);
template <class V>
void SkipMember(JsonReader& reader);

template <class T, class V>
class FieldInfo final : public MemberInfo {
public:
    FieldInfo(std::string name, V T::*field) : MemberInfo(std::move(name), true, true, true), field_(field) {}
    void Write(const void* object, JsonWriter& writer, int depth) const override {
        // The cast from void is unchecked: `object` must have been made from a T pointer, since a
        // base or derived pointer may hold another address.
        WriteMember<V>(static_cast<const T*>(object)->*field_, writer, depth);
    }
    void Read(void* object, JsonReader& reader) const override {
        // Reads straight into the record, so ReadMember sees the field's present value, whereas a
        // property starts from a fresh one.
        ReadMember<V>(static_cast<T*>(object)->*field_, reader);
    }

private:
    V T::*field_;
};

template <class T, class V, class Getter, class Setter>
class PropertyInfo final : public MemberInfo {
public:
    PropertyInfo(std::string name, Getter getter, Setter setter)
        : MemberInfo(std::move(name), false, getter != nullptr, setter != nullptr), getter_(getter), setter_(setter) {}
    void Write(const void* object, JsonWriter& writer, int depth) const override {
        if constexpr (!std::is_null_pointer_v<Getter>) {
            // The const reference avoids a copy when the getter returns a reference, and keeps the
            // temporary alive to the end of the block when it returns by value.
            const V& value = (static_cast<const T*>(object)->*getter_)();
            WriteMember<V>(value, writer, depth);
        }
    }
    void Read(void* object, JsonReader& reader) const override {
        if constexpr (std::is_null_pointer_v<Setter>) {
            SkipMember<V>(reader);
        } else {
            // The setter runs only after ReadMember returns, so an exception while reading leaves
            // the property unset.
            V value{};
            ReadMember<V>(value, reader);
            (static_cast<T*>(object)->*setter_)(std::move(value));
        }
    }

private:
    Getter getter_;
    Setter setter_;
};

// Only a const getter without arguments matches; any other form, even a noexcept one, finds no
// definition and fails to compile. A getter returning `const std::string&` gives std::string.
template <class G>
struct GetterValue;
template <class T, class R>
struct GetterValue<R (T::*)() const> {
    using type = std::remove_cvref_t<R>;
};
template <class S>
struct SetterValue;
template <class T, class A>
struct SetterValue<void (T::*)(A)> {
    using type = std::remove_cvref_t<A>;
};

}  // namespace Detail

template <class T>
class JsonMemberList {
public:
    template <class V>
    void Field(std::string name, V T::*field) {
        static_assert(std::is_default_constructible_v<V>, "a mapped field's type needs a default constructor");
        Add(fields_, std::make_shared<Detail::FieldInfo<T, V>>(std::move(name), field), typeid(V));
    }
    // Registers nothing, so V needs no default constructor here.
    template <class V>
    void Field(std::string, V T::*, JsonIgnoreAttribute) {}

    template <class Getter, class Setter>
    void Property(std::string name, Getter getter, Setter setter) {
        using V = typename ValueOf<Getter, Setter>::type;
        static_assert(std::is_default_constructible_v<V>, "a mapped property's type needs a default constructor");
        properties_.push_back(Member{
            std::make_shared<Detail::PropertyInfo<T, V, Getter, Setter>>(std::move(name), getter, setter),
            typeid(V)});
    }
    template <class Getter, class Setter>
    void Property(std::string, Getter, Setter, JsonIgnoreAttribute) {}

    struct Member {
        std::shared_ptr<const MemberInfo> info;
        std::type_index type;
    };
    const std::vector<Member>& properties() const { return properties_; }
    const std::vector<Member>& fields() const { return fields_; }

private:
    // The getter decides V when there is one: with a float getter and a double setter, a float is
    // read and then converted. Taking ::type after conditional_t leaves the unused choice
    // uninstantiated, as GetterValue of a null pointer type has no definition.
    template <class Getter, class Setter>
    struct ValueOf {
        static_assert(!(std::is_null_pointer_v<Getter> && std::is_null_pointer_v<Setter>),
                      "a property needs a getter or a setter");
        using type = typename std::conditional_t<std::is_null_pointer_v<Getter>, Detail::SetterValue<Setter>,
                                                 Detail::GetterValue<Getter>>::type;
    };
    static void Add(std::vector<Member>& list, std::shared_ptr<const MemberInfo> info, std::type_index type) {
        list.push_back(Member{std::move(info), type});
    }

    // Separate lists keep properties apart from fields even when declarations are mixed. Repeated
    // names are all kept.
    std::vector<Member> properties_;
    std::vector<Member> fields_;
};

}  // namespace Plume::Data::Json

#include "json/JsonMapper.h"
