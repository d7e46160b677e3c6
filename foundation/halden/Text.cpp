/*
 * Joins a type's full name and an optional name with a dot: "Game.Hero" and "Run" give
 * "Game.Hero.Run".
 */
#include "foundation/halden/Text.h"

#include "foundation/halden/HaldenException.h"

namespace Halden::Utility {

std::string Text::GetFullName(const TypeRef& type, std::string_view name) {
    if (!type) throw HaldenException("Type is invalid.");
    if (name.empty()) return type.FullName();
    std::string out = type.FullName();
    out += '.';
    out += name;
    return out;
}

}  // namespace Halden::Utility
