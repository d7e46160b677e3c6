/*
 * Turns an argument's C++ type into a readable name for the UIArgsMismatch messages.
 */
#include "foundation/ui/UIBehaviour.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace PlumeUI::detail {

std::string ArgTypeName(const std::type_info& type) {
    // Callers pass typeid(void) for a std::any without a value.
    if (type == typeid(void)) return "empty";
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace PlumeUI::detail
