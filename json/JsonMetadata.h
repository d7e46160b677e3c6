#pragma once

// What the object mapper knows of a type: its members (from the type's JsonMembers declaration),
// whether it acts as an array or a dictionary, and the conversion functions a caller may register.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Plume::Data::Json {

class JsonReader;
class JsonWriter;

// Marks a declared member that the mapper never reads or writes.
struct JsonIgnoreAttribute {};

// One declared member of a record, with its access through the record's address.
class MemberInfo {
public:
    MemberInfo(std::string name, bool isField, bool canRead, bool canWrite)
        : Name(std::move(name)), IsField(isField), CanRead(canRead), CanWrite(canWrite) {}
    virtual ~MemberInfo() = default;

    const std::string Name;
    const bool IsField;
    const bool CanRead;   // a field always; a property with a getter
    const bool CanWrite;  // a field always; a property with a setter

    // Writes the member of `object` (a record of the declaring type) at `depth`.
    virtual void Write(const void* object, JsonWriter& writer, int depth) const = 0;
    // Reads one value of the member's type; it is stored when the member can be written, else dropped.
    virtual void Read(void* object, JsonReader& reader) const = 0;
};

struct PropertyMetadata {
    std::shared_ptr<const MemberInfo> Info;
    bool IsField = false;
    std::type_index Type = typeid(void);
};

struct ArrayMetadata {
    std::type_index ElementType = typeid(void);
    bool IsArray = false;  // std::vector
    bool IsList = false;   // std::deque, std::list
};

// Member names are looked up by the reader's string_view.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct ObjectMetadata {
    std::type_index ElementType = typeid(void);  // a dictionary's value type
    bool IsDictionary = false;
    std::unordered_map<std::string, PropertyMetadata, NameHash, std::equal_to<>> Properties;
};

// Writes a value. The untyped form receives the object as std::reference_wrapper<const T>.
using ExporterFunc = std::function<void(const std::any& obj, JsonWriter& writer)>;
template <class T>
using ExporterFuncT = std::function<void(const T& obj, JsonWriter& writer)>;

// Converts a value read from JSON (int32_t, int64_t, float, double, std::string or bool) into a
// value of the target type, held by the returned std::any.
using ImporterFunc = std::function<std::any(const std::any& input)>;
template <class TJson, class TValue>
using ImporterFuncT = std::function<TValue(const TJson& input)>;

// Names of an enumeration's members for dictionary keys; specialise with
//   static constexpr std::pair<E, std::string_view> names[] = {{E::A, "A"}, ...};
// Without names a key is the member's number.
template <class E>
struct JsonEnumNames {};

}  // namespace Plume::Data::Json
