/*
 * Turns typed C++ values into JSON and back by choosing, at compile time, one branch for each kind
 * of type. Writing recurses through WriteValue. Reading goes through ReadCurrent, which looks at
 * the reader's present token, hands scalars to FromScalar and arrays to ReadArray, and fills
 * objects member by member or, for dictionaries, through AddEntry. Records reach their members
 * through cached metadata, whose entries read and write one member each. Reads report a permitted
 * null and the end of an array alike as an empty optional, and ReadArray tells them apart by the
 * token.
 */
#pragma once

// Plain objects to and from JSON text by their types. Records declare their members once
// (JsonMemberList.h); the mapper writes any value of a mapped type through a JsonWriter and fills
// new values of a requested type from a JsonReader.
//
// Types: int32_t, int64_t, float, double, bool and std::string are JSON's own; int8_t, uint8_t,
// int16_t, uint16_t, uint32_t, uint64_t, char32_t (a one-character string) and
// std::chrono::sys_seconds (the text "01/31/2020 13:45:00") go through the base exporters and
// importers; std::vector is the array, std::deque and std::list lists; std::map,
// std::unordered_map and OrderedDictionary dictionaries (keys in their invariant text form, an
// enumeration by its JsonEnumNames when it has them); std::optional, std::shared_ptr and
// std::unique_ptr may be absent (null); enumerations are their numbers. A JSON value fills a member
// of another type only through a registered importer, a base importer, an enumeration's number or
// a non-explicit constructor of the member's type from the JSON type. Null read into a string, a
// record or a container gives its default; into a number, bool, char, date or enumeration it fails.
//
// Every failure is a JsonException (an absent top-level object to ToJson(obj, pretty):
// std::invalid_argument("obj")). The member caches and the custom tables are safe to use from
// several threads; ToJson(obj, pretty) serialises its callers on one shared writer.

#include <any>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <deque>
#include <istream>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "json/ExtensionMethods.h"
#include "json/JsonException.h"
#include "json/JsonMemberList.h"
#include "json/JsonMetadata.h"
#include "json/JsonReader.h"
#include "json/JsonWriter.h"
#include "json/NumberText.h"

namespace Plume::Data::Json {

namespace Detail {

// The partial specialisation below matches when T is an instance of the template Of, so
// IsSpecialization<std::vector<int>, std::vector> is true. It matches the exact type only: a const
// or reference type falls through to false, so callers pass plain types.
template <class T, template <class...> class Of>
struct IsSpecialization : std::false_type {};
template <template <class...> class Of, class... A>
struct IsSpecialization<Of<A...>, Of> : std::true_type {};

template <class T>
inline constexpr bool kIsVector = IsSpecialization<T, std::vector>::value;
template <class T>
inline constexpr bool kIsList = IsSpecialization<T, std::deque>::value || IsSpecialization<T, std::list>::value;
template <class T>
inline constexpr bool kIsSequence = kIsVector<T> || kIsList<T>;
template <class T>
inline constexpr bool kIsDictionary = IsSpecialization<T, std::map>::value ||
                                      IsSpecialization<T, std::unordered_map>::value ||
                                      IsSpecialization<T, OrderedDictionary>::value;
template <class T>
inline constexpr bool kIsOptional = IsSpecialization<T, std::optional>::value;
template <class T>
inline constexpr bool kIsPointer = IsSpecialization<T, std::shared_ptr>::value || IsSpecialization<T, std::unique_ptr>::value;
template <class T>
inline constexpr bool kIsDate = std::is_same_v<T, std::chrono::sys_seconds>;

// JSON's own value types: what the reader gives.
template <class T>
inline constexpr bool kIsJsonValue = std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                                     std::is_same_v<T, float> || std::is_same_v<T, double> ||
                                     std::is_same_v<T, std::string> || std::is_same_v<T, bool>;

// Types that cannot be null (a null read into them fails).
template <class T>
inline constexpr bool kIsValueType = std::is_arithmetic_v<T> || std::is_enum_v<T> || kIsDate<T>;

// Satisfied by a static T::JsonMembers that accepts a JsonMemberList<T>&; a type without one is
// not treated as a record, and WriteValue can then write it only through another branch or an
// exporter.
template <class T>
concept Record = requires(JsonMemberList<T>& m) { T::JsonMembers(m); };

// names is iterated as pairs of value and name, which KeyText and KeyFromName search from the
// front.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { JsonEnumNames<E>::names; };

// The name of a type in messages: short names for built-ins, demangled ones for records.
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName();

template <class T>
std::string ArgNames() {
    return TypeName<T>();
}
// Taking at least two types keeps this overload apart from the one above, which ends the
// recursion: ArgNames<std::string, int32_t> gives "string, int".
template <class T, class U, class... R>
std::string ArgNames() {
    return TypeName<T>() + ", " + ArgNames<U, R...>();
}

// Nested types are named recursively: std::map<std::string, std::vector<int32_t>> becomes
// Map<string, int[]> and std::optional<bool> becomes bool?. Types that no branch knows, such as
// records and enumerations, fall to the demangled name.
template <class T>
std::string TypeName() {
    if constexpr (std::is_same_v<T, int8_t>) return "sbyte";
    else if constexpr (std::is_same_v<T, uint8_t>) return "byte";
    else if constexpr (std::is_same_v<T, int16_t>) return "short";
    else if constexpr (std::is_same_v<T, uint16_t>) return "ushort";
    else if constexpr (std::is_same_v<T, int32_t>) return "int";
    else if constexpr (std::is_same_v<T, uint32_t>) return "uint";
    else if constexpr (std::is_same_v<T, int64_t>) return "long";
    else if constexpr (std::is_same_v<T, uint64_t>) return "ulong";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, char32_t>) return "char";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (kIsDate<T>) return "DateTime";
    else if constexpr (kIsVector<T>) return TypeName<typename T::value_type>() + "[]";
    else if constexpr (IsSpecialization<T, std::list>::value) return "List<" + TypeName<typename T::value_type>() + ">";
    else if constexpr (IsSpecialization<T, std::deque>::value) return "Deque<" + TypeName<typename T::value_type>() + ">";
    else if constexpr (IsSpecialization<T, std::map>::value)
        return "Map<" + ArgNames<typename T::key_type, typename T::mapped_type>() + ">";
    else if constexpr (IsSpecialization<T, std::unordered_map>::value)
        return "UnorderedMap<" + ArgNames<typename T::key_type, typename T::mapped_type>() + ">";
    else if constexpr (IsSpecialization<T, OrderedDictionary>::value)
        return "OrderedDictionary<" + ArgNames<typename T::key_type, typename T::mapped_type>() + ">";
    else if constexpr (kIsOptional<T>) return TypeName<typename T::value_type>() + "?";
    else if constexpr (IsSpecialization<T, std::shared_ptr>::value) return "shared_ptr<" + TypeName<typename T::element_type>() + ">";
    else if constexpr (IsSpecialization<T, std::unique_ptr>::value) return "unique_ptr<" + TypeName<typename T::element_type>() + ">";
    else return DemangledName(typeid(T));
}

// Texts of values in messages and of dictionary keys (invariant forms).
std::string ValueText(int64_t value);
// Without this overload a call with int32_t would be ambiguous, as the conversions to the other
// number types rank equally.
inline std::string ValueText(int32_t value) { return ValueText(static_cast<int64_t>(value)); }
std::string ValueText(uint64_t value);
std::string ValueText(float value);
std::string ValueText(double value);
// A string literal would pick this overload, since a pointer converts to bool by a standard
// conversion and to std::string only by a user-defined one; pass a std::string.
std::string ValueText(bool value);
std::string ValueText(char32_t value);
std::string ValueText(std::chrono::sys_seconds value);
inline std::string ValueText(const std::string& value) { return value; }

bool ParseIntegerKey(std::string_view text, int64_t& value);
bool ParseUnsignedKey(std::string_view text, uint64_t& value);
bool ParseBoolKey(std::string_view text, bool& value);
bool ParseCharKey(std::string_view text, char32_t& value);
bool ParseDate(std::string_view text, std::chrono::sys_seconds& value);

[[noreturn]] void ThrowOutOfRange(const std::string& typeName);

// A value converted from one JSON type: written into *out (a std::optional of the target type).
using ConvOp = void (*)(const void* source, void* out);

}  // namespace Detail

class JsonMapper {
public:
    // Checked by WriteValue only: depths 0 to 100 pass and 101 throws. Optionals and pointers add
    // no depth of their own. The limit also ends the recursion for shared_ptr members that lead
    // back to their own object.
    static constexpr int max_nesting_depth = 100;
    // The invariant general date and time form.
    static constexpr const char* datetime_format = "MM/dd/yyyy HH:mm:ss";

    // The JSON text of obj, on the shared writer (serialised between threads).
    template <class T>
    static std::string ToJson(const T& obj, bool pretty = false) {
        if constexpr (Detail::kIsOptional<T> || Detail::kIsPointer<T>) {
            if (!obj) throw std::invalid_argument("obj");
        }
        SharedWriter shared;
        // The writer may still hold a partial document from an earlier call that threw, and the
        // pretty setting of the previous caller, so both are set anew before anything is written.
        shared.writer.Reset();
        shared.writer.PrettyPrint = pretty;
        WriteValue(obj, shared.writer, 0);
        return shared.writer.TakeString();
    }
    // Writes obj into the caller's writer.
    template <class T>
    static void ToJson(const T& obj, JsonWriter& writer) {
        // Depth starts at 0 here whatever nesting the writer already has, so an exporter that
        // calls this for a nested value begins a new count.
        WriteValue(obj, writer, 0);
    }

    // One value of type T read from a text, a stream (not owned) or a caller's reader; no value
    // (an empty text) gives T's default.
    template <class T>
    static T ToObject(std::string_view json) {
        JsonReader reader(json);
        return ToObject<T>(reader);
    }
    // Building a std::string_view from a null pointer is undefined, so null is turned into an
    // empty text here.
    template <class T>
    static T ToObject(const char* json) {
        return ToObject<T>(std::string_view(json ? json : ""));
    }
    template <class T>
    static T ToObject(std::istream& source) {
        JsonReader reader(&source);
        return ToObject<T>(reader);
    }
    template <class T>
    static T ToObject(JsonReader& reader) {
        static_assert(std::is_default_constructible_v<T>, "a mapped type needs a default constructor");
        std::optional<T> value = ReadValue<T>(reader);
        // An empty optional here covers an empty input and a top-level null alike; a null for a
        // number, bool, char, date or enumeration has already thrown.
        return value ? std::move(*value) : T{};
    }

    // A later registration for the same types replaces the earlier one.
    template <class T>
    static void RegisterExporter(ExporterFuncT<T> exporter) {
        // The object travels as a reference wrapper inside std::any, so it is not copied and T
        // need not be copyable. The wrapped type must stay std::reference_wrapper<const T>, the
        // same as WriteValue packs.
        SetCustomExporter(typeid(T), [exporter = std::move(exporter)](const std::any& obj, JsonWriter& writer) {
            exporter(std::any_cast<std::reference_wrapper<const T>>(obj).get(), writer);
        });
    }
    template <class TJson, class TValue>
    static void RegisterImporter(ImporterFuncT<TJson, TValue> importer) {
        // FromScalar looks importers up by the type the reader delivered, so an importer from
        // another type would never be found.
        static_assert(Detail::kIsJsonValue<TJson>, "importers convert from a JSON value type");
        // std::any can hold only copyable types; FromScalar skips the importer look-up for other
        // targets for the same reason.
        static_assert(std::is_copy_constructible_v<TValue>, "an imported value is returned by copy");
        SetCustomImporter(typeid(TJson), typeid(TValue), [importer = std::move(importer)](const std::any& input) {
            return std::any(importer(std::any_cast<const TJson&>(input)));
        });
    }
    static void UnregisterExporters();
    static void UnregisterImporters();

    // The cached member facts of a type (built on first use).
    template <class T>
    static ArrayMetadata GetArrayMetadata();
    template <class T>
    static std::shared_ptr<const ObjectMetadata> GetObjectMetadata();
    template <class T>
    static std::shared_ptr<const std::vector<PropertyMetadata>> GetTypeProperties();

    // The steps of writing and reading one value; depth counts from the top-level value (0).
    template <class T>
    static void WriteValue(const T& obj, JsonWriter& writer, int depth);
    // Advances the reader once and reads a value; no value (the end of an array, of the input, or
    // null into a type that may be empty) is nullopt.
    template <class T>
    static std::optional<T> ReadValue(JsonReader& reader);
    // ReadValue inside a container: the end of the input there is an error.
    template <class T>
    static std::optional<T> ReadInside(JsonReader& reader) {
        if (!reader.Read()) ThrowEndOfInput();
        return ReadCurrent<T>(reader);
    }

private:
    // Locks the shared writer for its own lifetime. Copying is deleted because a second destructor
    // would unlock the mutex again.
    class SharedWriter {
    public:
        SharedWriter();
        ~SharedWriter();
        SharedWriter(const SharedWriter&) = delete;
        SharedWriter& operator=(const SharedWriter&) = delete;
        JsonWriter& writer;
    };

    // Expects the reader to stand on the first token of the value already, unlike ReadValue and
    // ReadInside, which advance it first; ReadArray and AddEntry do that Read themselves.
    template <class T>
    static std::optional<T> ReadCurrent(JsonReader& reader);
    template <class V, class J>
    static std::optional<V> FromScalar(const J& value);
    template <class T>
    static void ReadArray(JsonReader& reader, T& list);
    template <class T>
    static void AddEntry(T& dictionary, const std::string& name, JsonReader& reader);
    template <class K>
    static K KeyFromName(const std::string& name);
    template <class K>
    static std::string KeyText(const K& key);
    template <class T>
    static std::string DepthTypeName(const T& obj);
    // Reads one value of any kind and drops it.
    static void SkipValue(JsonReader& reader);
    [[noreturn]] static void ThrowEndOfInput();

    // Tables and caches (JsonMapper.cpp).
    static void SetCustomExporter(std::type_index type, ExporterFunc exporter);
    static void SetCustomImporter(std::type_index json, std::type_index target, ImporterFunc importer);
    static std::shared_ptr<const ExporterFunc> FindExporter(std::type_index type);
    static std::shared_ptr<const ImporterFunc> FindCustomImporter(std::type_index json, std::type_index target);
    static const ImporterFunc* FindBaseImporter(std::type_index json, std::type_index target);
    static std::optional<ArrayMetadata> FindArrayMetadata(std::type_index type);
    static ArrayMetadata AddArrayMetadata(std::type_index type, const ArrayMetadata& built);
    static std::shared_ptr<const ObjectMetadata> FindObjectMetadata(std::type_index type);
    static std::shared_ptr<const ObjectMetadata> AddObjectMetadata(std::type_index type,
                                                                   std::shared_ptr<const ObjectMetadata> built);
    static std::shared_ptr<const std::vector<PropertyMetadata>> FindTypeProperties(std::type_index type);
    static std::shared_ptr<const std::vector<PropertyMetadata>> AddTypeProperties(
        std::type_index type, std::shared_ptr<const std::vector<PropertyMetadata>> built);
    // The conversion operator of target from source, or nullptr for none; `computed` is entered
    // on the first look-up.
    static Detail::ConvOp GetConvOp(std::type_index target, std::type_index source, Detail::ConvOp computed);
    template <class V, class J>
    static Detail::ConvOp ConversionOf();

    static std::string CantAssign(const std::string& value, const std::string& jsonType, const std::string& type);
};

// ---- templates ----

template <class T>
ArrayMetadata JsonMapper::GetArrayMetadata() {
    // A type that is no sequence gets an entry too, with neither flag set here; ReadCurrent then
    // reports that it can't act as an array.
    if (std::optional<ArrayMetadata> found = FindArrayMetadata(typeid(T))) return *found;
    ArrayMetadata built;
    if constexpr (Detail::kIsSequence<T>) {
        built.ElementType = typeid(typename T::value_type);
        built.IsArray = Detail::kIsVector<T>;
        built.IsList = Detail::kIsList<T>;
    }
    return AddArrayMetadata(typeid(T), built);
}

template <class T>
std::shared_ptr<const ObjectMetadata> JsonMapper::GetObjectMetadata() {
    // Entries are never replaced once added, so a pointer taken from the cache stays valid.
    static std::atomic<const ObjectMetadata*> seen{nullptr};
    // Each T has its own static pointer, so once it is set no lock is taken. The acquire load
    // pairs with the release store below: a thread that sees the pointer also sees the finished
    // metadata behind it.
    if (const ObjectMetadata* known = seen.load(std::memory_order_acquire)) {
        // The aliasing constructor with an empty owner gives a shared_ptr that owns nothing and
        // counts nothing; the table keeps the object alive.
        return std::shared_ptr<const ObjectMetadata>(std::shared_ptr<const ObjectMetadata>{}, known);
    }
    std::shared_ptr<const ObjectMetadata> found = FindObjectMetadata(typeid(T));
    if (!found) {
        auto built = std::make_shared<ObjectMetadata>();
        if constexpr (Detail::kIsDictionary<T>) {
            built->IsDictionary = true;
            built->ElementType = typeid(typename T::mapped_type);
        }
        if constexpr (Detail::Record<T>) {
            JsonMemberList<T> members;
            T::JsonMembers(members);
            auto enter = [&](const typename JsonMemberList<T>::Member& m) {
                // A name declared twice, also once as a property and once as a field, fails here
                // before the metadata is entered in the table, so later calls build and fail
                // again.
                if (!built->Properties.try_emplace(m.info->Name, PropertyMetadata{m.info, m.info->IsField, m.type}).second)
                    throw JsonException("The type " + Detail::TypeName<T>() + " declares the member '" + m.info->Name +
                                        "' twice");
            };
            // A property named Item is left out; a field of that name is not.
            for (const auto& m : members.properties()) {
                if (m.info->Name != "Item") enter(m);
            }
            for (const auto& m : members.fields()) enter(m);
        }
        found = AddObjectMetadata(typeid(T), std::move(built));
    }
    seen.store(found.get(), std::memory_order_release);
    return found;
}

// Keeps the members as a list, properties first and then fields, because WriteValue writes a
// record's members in this order; GetObjectMetadata holds them by name for reading.
template <class T>
std::shared_ptr<const std::vector<PropertyMetadata>> JsonMapper::GetTypeProperties() {
    static std::atomic<const std::vector<PropertyMetadata>*> seen{nullptr};
    if (const auto* known = seen.load(std::memory_order_acquire)) {
        return std::shared_ptr<const std::vector<PropertyMetadata>>(std::shared_ptr<const std::vector<PropertyMetadata>>{},
                                                                    known);
    }
    std::shared_ptr<const std::vector<PropertyMetadata>> found = FindTypeProperties(typeid(T));
    if (!found) {
        auto built = std::make_shared<std::vector<PropertyMetadata>>();
        if constexpr (Detail::Record<T>) {
            JsonMemberList<T> members;
            T::JsonMembers(members);
            for (const auto& m : members.properties()) {
                if (m.info->Name != "Item") built->push_back(PropertyMetadata{m.info, false, m.type});
            }
            for (const auto& m : members.fields()) built->push_back(PropertyMetadata{m.info, true, m.type});
        }
        found = AddTypeProperties(typeid(T), std::move(built));
    }
    seen.store(found.get(), std::memory_order_release);
    return found;
}

// Looks through optionals and pointers so that the message names the type inside: a filled
// shared_ptr<int32_t> gives int, an empty one shared_ptr<int>.
template <class T>
std::string JsonMapper::DepthTypeName(const T& obj) {
    if constexpr (Detail::kIsOptional<T> || Detail::kIsPointer<T>) {
        if (obj) return DepthTypeName(*obj);
    }
    return Detail::TypeName<T>();
}

template <class K>
std::string JsonMapper::KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (Detail::NamedEnum<K>) {
        // The first match is written, so of several names for one value the earliest in the table
        // is used. A value without a name falls through to its number, for example 7 as "7".
        for (const auto& [value, name] : JsonEnumNames<K>::names) {
            if (value == key) return std::string(name);
        }
        return KeyText(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (std::is_enum_v<K>) {
        return KeyText(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (std::is_same_v<K, bool> || std::is_same_v<K, char32_t> || std::is_same_v<K, float> ||
                         std::is_same_v<K, double> || Detail::kIsDate<K>) {
        // bool and char32_t are integral types as well, so they have to be handled before the
        // integer branches, which would write true as 1 and the letter A as 65.
        return Detail::ValueText(key);
    } else if constexpr (std::is_integral_v<K> && std::is_signed_v<K>) {
        return Detail::ValueText(static_cast<int64_t>(key));
    } else if constexpr (std::is_integral_v<K>) {
        // A uint32_t passed unchanged would be ambiguous between the ValueText overloads; the cast
        // gives an exact match.
        return Detail::ValueText(static_cast<uint64_t>(key));
    } else {
        // The condition depends on K so that it fails only when this branch is instantiated.
        static_assert(sizeof(K) == 0, "dictionary keys are strings, numbers, bools, chars, dates or enumerations");
    }
}

template <class K>
K JsonMapper::KeyFromName(const std::string& name) {
    auto fail = [&]() -> K {
        throw JsonException("The key '" + name + "' is not a valid " + Detail::TypeName<K>());
    };
    if constexpr (std::is_same_v<K, std::string>) {
        return name;
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (Detail::NamedEnum<K>) {
            // Names are matched exactly, including case. Other text is parsed as the underlying
            // number, so "7" is accepted whether or not a member has that value, and a misspelt
            // name fails with a message about the underlying type.
            for (const auto& [value, text] : JsonEnumNames<K>::names) {
                if (text == name) return value;
            }
        }
        using U = std::underlying_type_t<K>;
        return static_cast<K>(KeyFromName<U>(name));
    } else if constexpr (std::is_same_v<K, bool>) {
        bool value;
        return Detail::ParseBoolKey(name, value) ? value : fail();
    } else if constexpr (std::is_same_v<K, char32_t>) {
        char32_t value;
        return Detail::ParseCharKey(name, value) ? value : fail();
    } else if constexpr (Detail::kIsDate<K>) {
        std::chrono::sys_seconds value;
        return Detail::ParseDate(name, value) ? value : fail();
    } else if constexpr (std::is_same_v<K, float>) {
        float value;
        return ParseFloat(name, value) ? value : fail();
    } else if constexpr (std::is_same_v<K, double>) {
        double value;
        return ParseDouble(name, value) ? value : fail();
    } else if constexpr (std::is_integral_v<K> && std::is_signed_v<K>) {
        int64_t value;
        if (!Detail::ParseIntegerKey(name, value)) return fail();
        // Keys are parsed at 64 bits and narrowed afterwards: "300" for int8_t parses, then fails
        // this test and is reported as too large or too small for a sbyte.
        if (!std::in_range<K>(value)) Detail::ThrowOutOfRange(Detail::TypeName<K>());
        return static_cast<K>(value);
    } else if constexpr (std::is_integral_v<K>) {
        uint64_t value;
        if (!Detail::ParseUnsignedKey(name, value)) return fail();
        if (!std::in_range<K>(value)) Detail::ThrowOutOfRange(Detail::TypeName<K>());
        return static_cast<K>(value);
    } else {
        static_assert(sizeof(K) == 0, "dictionary keys are strings, numbers, bools, chars, dates or enumerations");
    }
}

template <class T>
void JsonMapper::WriteValue(const T& obj, JsonWriter& writer, int depth) {
    // Tested before anything of this value is written. Containers and records pass depth + 1 to
    // their contents.
    if (depth > max_nesting_depth)
        throw JsonException("Max allowed object depth reached while trying to export from type " + DepthTypeName(obj));
    if constexpr (Detail::kIsOptional<T> || Detail::kIsPointer<T>) {
        if (!obj) {
            writer.WriteNull();
            return;
        }
        // Same depth, as the wrapper itself adds no JSON nesting.
        WriteValue(*obj, writer, depth);
    } else if constexpr (Detail::kIsJsonValue<T>) {
        writer.Write(obj);
    } else if constexpr (Detail::kIsSequence<T>) {
        using E = typename T::value_type;
        writer.WriteArrayStart();
        // E is named rather than deduced because iterating std::vector<bool> may yield a proxy
        // object, which would be deduced as a type of its own.
        for (auto&& element : obj) WriteValue<E>(element, writer, depth + 1);
        writer.WriteArrayEnd();
    } else if constexpr (Detail::kIsDictionary<T>) {
        writer.WriteObjectStart();
        for (const auto& [key, value] : obj) {
            writer.WritePropertyName(KeyText(key));
            WriteValue(value, writer, depth + 1);
        }
        writer.WriteObjectEnd();
    } else {
        // Exporters are consulted only from here on, ahead of the enumeration and record handling,
        // which they therefore override. The small integers, char32_t and dates have no branch of
        // their own and rely on their base exporters or a custom one.
        if (std::shared_ptr<const ExporterFunc> exporter = FindExporter(typeid(T))) {
            (*exporter)(std::any(std::cref(obj)), writer);
            return;
        }
        if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            // Unsigned types of 4 bytes or more go out as uint64_t so that 3000000000 stays
            // positive; smaller ones fit int32_t, as 200 on uint8_t does.
            const U number = static_cast<U>(obj);
            // A long-based enumeration keeps its sign: -1 written unsigned could not be read back.
            if constexpr (std::is_same_v<U, int64_t>) writer.Write(static_cast<int64_t>(number));
            else if constexpr (std::is_unsigned_v<U> && sizeof(U) >= 4) writer.Write(static_cast<uint64_t>(number));
            else writer.Write(static_cast<int32_t>(number));
        } else if constexpr (Detail::Record<T>) {
            writer.WriteObjectStart();
            for (const PropertyMetadata& p : *GetTypeProperties<T>()) {
                // A property with CanRead unset is left out of the output; fields are always
                // written.
                if (!p.IsField && !p.Info->CanRead) continue;
                writer.WritePropertyName(p.Info->Name);
                p.Info->Write(&obj, writer, depth + 1);
            }
            writer.WriteObjectEnd();
        } else {
            // A run-time error and not a static_assert, because an exporter for the type may be
            // registered while the program runs.
            throw JsonException("The type " + Detail::TypeName<T>() + " has no members to write and no exporter");
        }
    }
}

template <class T>
std::optional<T> JsonMapper::ReadValue(JsonReader& reader) {
    if (!reader.Read()) return std::nullopt;
    return ReadCurrent<T>(reader);
}

template <class T>
std::optional<T> JsonMapper::ReadCurrent(JsonReader& reader) {
    const JsonToken token = reader.Token();
    // Tested for every T before anything else, since this is how ReadArray learns that its array
    // has ended.
    if (token == JsonToken::ArrayEnd) return std::nullopt;
    if constexpr (Detail::kIsOptional<T>) {
        // Null has to be caught before the inner read, which would throw for a type such as
        // int32_t.
        if (token == JsonToken::Null) return std::nullopt;
        std::optional<typename T::value_type> inner = ReadCurrent<typename T::value_type>(reader);
        if (!inner) return std::nullopt;
        return T(std::move(*inner));
    } else if constexpr (Detail::kIsPointer<T>) {
        using U = std::remove_cv_t<typename T::element_type>;
        if (token == JsonToken::Null) return std::nullopt;
        std::optional<U> inner = ReadCurrent<U>(reader);
        if (!inner) return std::nullopt;
        if constexpr (Detail::IsSpecialization<T, std::shared_ptr>::value) return std::make_shared<U>(std::move(*inner));
        else return std::make_unique<U>(std::move(*inner));
    } else {
        switch (token) {
            case JsonToken::Null:
                // The other types return empty on null, and the callers ToObject, ReadArray,
                // AddEntry and ReadMember then put a default value in its place.
                if constexpr (Detail::kIsValueType<T>) {
                    throw JsonException("Can't assign null to an Instance of type " + Detail::TypeName<T>());
                } else {
                    return std::nullopt;
                }
            case JsonToken::Int: return FromScalar<T>(reader.IntValue());
            case JsonToken::Long: return FromScalar<T>(reader.LongValue());
            case JsonToken::Float: return FromScalar<T>(reader.FloatValue());
            case JsonToken::Double: return FromScalar<T>(reader.DoubleValue());
            case JsonToken::Boolean: return FromScalar<T>(reader.BoolValue());
            // Converted to std::string so that J is the type under which string importers are
            // registered, and so that the text is a copy of its own.
            case JsonToken::String: return FromScalar<T>(std::string(reader.StringValue()));
            case JsonToken::ArrayStart: {
                const ArrayMetadata metadata = GetArrayMetadata<T>();
                if (!metadata.IsArray && !metadata.IsList)
                    throw JsonException("Type " + Detail::TypeName<T>() + " can't act as an array");
                if constexpr (Detail::kIsSequence<T>) {
                    std::optional<T> list(std::in_place);
                    ReadArray(reader, *list);
                    return list;
                } else {
                    return std::nullopt;  // not reached: only sequences act as arrays
                }
            }
            case JsonToken::ObjectStart: {
                std::shared_ptr<const ObjectMetadata> metadata = GetObjectMetadata<T>();
                // Members missing from the text keep what the default constructor gave them.
                std::optional<T> instance(std::in_place);
                for (;;) {
                    // Each round starts on a member name or the closing brace; the branches below
                    // must consume exactly one value, or the next token would be taken for a name.
                    if (!reader.Read()) ThrowEndOfInput();
                    if (reader.Token() == JsonToken::ObjectEnd) return instance;
                    std::string name(reader.StringValue());
                    auto member = metadata->Properties.find(name);
                    if (member != metadata->Properties.end()) {
                        member->second.Info->Read(&*instance, reader);
                        continue;
                    }
                    if constexpr (Detail::kIsDictionary<T>) {
                        AddEntry(*instance, name, reader);
                    } else if (reader.SkipNonMembers) {
                        // With SkipNonMembers set, an unknown member is dropped whole, including
                        // nested containers; otherwise it is an error.
                        SkipValue(reader);
                    } else {
                        throw JsonException("The type " + Detail::TypeName<T>() + " doesn't have the property '" +
                                            name + "'");
                    }
                }
            }
            default: return std::nullopt;
        }
    }
}

template <class T>
void JsonMapper::ReadArray(JsonReader& reader, T& list) {
    using E = typename T::value_type;
    for (;;) {
        if (!reader.Read()) ThrowEndOfInput();
        std::optional<E> element = ReadCurrent<E>(reader);
        // An empty element means either a null or the closing bracket, so the token decides. Both
        // parts of the test are needed: after the inner array of [[]] the token is ArrayEnd too,
        // but element then holds an empty list and is stored.
        if (!element && reader.Token() == JsonToken::ArrayEnd) return;
        // A null becomes a default element and keeps its place: ["a",null] read into strings gives
        // "a" and "".
        if (element) list.push_back(std::move(*element));
        else list.push_back(E{});
    }
}

template <class T>
void JsonMapper::AddEntry(T& dictionary, const std::string& name, JsonReader& reader) {
    using K = typename T::key_type;
    using V = typename T::mapped_type;
    K key = KeyFromName<K>(name);
    if (!reader.Read()) ThrowEndOfInput();
    std::optional<V> value = ReadCurrent<V>(reader);
    bool added;
    if constexpr (Detail::IsSpecialization<T, OrderedDictionary>::value) {
        added = !dictionary.ContainsKey(key);
        if (added) dictionary.Add(key, value ? std::move(*value) : V{});
    } else {
        added = dictionary.try_emplace(std::move(key), value ? std::move(*value) : V{}).second;
    }
    // Duplicates are judged after conversion: "1" and "+1" are the same int32_t key, so the second
    // one throws. The message quotes the text from the JSON.
    if (!added) throw JsonException("An item with the same key has already been added. Key: " + name);
}

// Yields a plain function for the implicit conversion from J to V, or null when V is not a class
// or has none; explicit constructors do not count. JSON's own types are excluded, as std::string
// is a class too.
template <class V, class J>
Detail::ConvOp JsonMapper::ConversionOf() {
    if constexpr (std::is_class_v<V> && !Detail::kIsJsonValue<V> && std::is_convertible_v<const J&, V>) {
        return [](const void* source, void* out) {
            // The types behind the two void pointers are fixed by contract: source is a J and out
            // a std::optional<V>, as FromScalar passes them.
            static_cast<std::optional<V>*>(out)->emplace(*static_cast<const J*>(source));
        };
    } else {
        return nullptr;
    }
}

// Tries the ways of conversion in a fixed order: same type, custom importer, base importer,
// enumeration number, implicit conversion, error. A value already of type V is returned without
// asking for importers.
template <class V, class J>
std::optional<V> JsonMapper::FromScalar(const J& value) {
    if constexpr (std::is_same_v<V, J>) {
        return value;
    } else {
        if constexpr (std::is_copy_constructible_v<V>) {
            if (std::shared_ptr<const ImporterFunc> importer = FindCustomImporter(typeid(J), typeid(V))) {
                std::any result = (*importer)(std::any(value));
                // The pointer form of any_cast gives null on a mismatch instead of throwing
                // std::bad_any_cast, so the error can name both types.
                if (V* converted = std::any_cast<V>(&result)) return std::move(*converted);
                throw JsonException("The importer from " + Detail::TypeName<J>() + " to " + Detail::TypeName<V>() +
                                    " returned another type");
            }
            if (const ImporterFunc* importer = FindBaseImporter(typeid(J), typeid(V))) {
                std::any result = (*importer)(std::any(value));
                return std::any_cast<V>(std::move(result));
            }
        }
        if constexpr (std::is_enum_v<V> && std::is_integral_v<J> && !std::is_same_v<J, bool>) {
            using U = std::underlying_type_t<V>;
            // Only the range of the underlying type is checked: 300 for a uint8_t enumeration
            // throws, but 7 is accepted even if no member has that value.
            if (!std::in_range<U>(value)) Detail::ThrowOutOfRange(Detail::TypeName<V>());
            return static_cast<V>(static_cast<U>(value));
        }
        if (Detail::ConvOp op = GetConvOp(typeid(V), typeid(J), ConversionOf<V, J>())) {
            std::optional<V> converted;
            op(&value, &converted);
            return converted;
        }
        // Reached for example by "abc" into int32_t when no importer is registered, as there is no
        // base one: Can't assign value 'abc' (type string) to type int.
        throw JsonException(CantAssign(Detail::ValueText(value), Detail::TypeName<J>(), Detail::TypeName<V>()));
    }
}

namespace Detail {

template <class V>
void WriteMember(const V& value, JsonWriter& writer, int depth) {
    JsonMapper::WriteValue(value, writer, depth);
}

// The member is assigned as a whole, so null resets it to V{} and discards a value that the
// record's constructor had set.
template <class V>
void ReadMember(V& target, JsonReader& reader) {
    std::optional<V> value = JsonMapper::ReadInside<V>(reader);
    if (value) target = std::move(*value);
    else target = V{};
}

// Parses the value as V and drops it, so a value of the wrong type still fails, unlike with
// SkipValue.
template <class V>
void SkipMember(JsonReader& reader) {
    (void)JsonMapper::ReadInside<V>(reader);
}

}  // namespace Detail

}  // namespace Plume::Data::Json
