/*
 * Builds the dotted class names a TypeRef reports from the compiler's own type names.
 */
#include "foundation/halden/TypeRef.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Halden {

const std::string& TypeRef::FullName() const {
    // Static because the returned reference must outlive the call.
    static const std::string none;
    return info_ ? info_->fullName : none;
}

std::string TypeRef::Demangle(const std::type_info& type) {
    int status = 0;
    // The demangler's buffer comes from malloc, so std::free must release it.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && raw ? std::string(raw.get()) : std::string(type.name());
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        // A pair of colons becomes one dot: "a::B" gives "a.B".
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

}  // namespace Halden
