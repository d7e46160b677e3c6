#pragma once
// Names of machines and states: a class's full name, with ".name" when a name is given.
#include <string>
#include <string_view>

#include "foundation/halden/TypeRef.h"

namespace Halden::Utility {

class Text {
public:
    // The type's full name for an empty name, else "{type}.{name}"; no type raises "Type is invalid.".
    static std::string GetFullName(const TypeRef& type, std::string_view name);
    template <class T>
    static std::string GetFullName(std::string_view name) {
        return GetFullName(TypeRef::Of<T>(), name);
    }
};

}  // namespace Halden::Utility
