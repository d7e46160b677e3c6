/*
 * Holds the parts of the event centre that do not depend on a listener's type: the one shared
 * table, the queries on it, and the error text. The templates in the header work on table() and
 * report misuse through Fail, which fills in a message pattern and throws.
 */
#include "foundation/events/EventCenter.h"

#include <cxxabi.h>

#include <cstdlib>

std::string ToString(EventDefine event) {
    switch (event) {
        case EventDefine::None: return "None";
        case EventDefine::RefreshAllItem: return "RefreshAllItem";
        case EventDefine::RefreshAllReplaceItem: return "RefreshAllReplaceItem";
        case EventDefine::RefreshAllReplaceItemNext: return "RefreshAllReplaceItemNext";
        case EventDefine::AnimalDeleteSelf: return "AnimalDeleteSelf";
        case EventDefine::EnableInteractiveMask: return "EnableInteractiveMask";
        case EventDefine::BackFromReplace: return "BackFromReplace";
    }
    // A value outside the named ones prints as its number.
    return std::to_string(static_cast<int32_t>(event));
}

EventCenter::Table& EventCenter::table() {
    static Table t;
    return t;
}

bool EventCenter::HasListeners(EventDefine eventType) {
    auto it = table().find(eventType);
    return it != table().end() && it->second && !it->second->empty();
}

void EventCenter::Clear() { table().clear(); }

std::string EventCenter::TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result, which the caller must free. The name is copied into a
    // string first; on failure the raw type name is used and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // "CallBack<>" reads as the plain listener type.
    if (name == "CallBack<>") name = "CallBack";
    return name;
}

void EventCenter::Fail(const char* pattern, EventDefine event, const std::type_info* held,
                       const std::type_info* given) {
    std::string message;
    for (const char* p = pattern; *p; ++p) {
        // Only {0}, {1} and {2} are replaced: the event, the held type and the given type. A null
        // type leaves its placeholder empty. The checks run left to right, so a pattern ending in
        // "{" is not read past its terminator.
        if (p[0] == '{' && p[1] >= '0' && p[1] <= '2' && p[2] == '}') {
            if (p[1] == '0') message += ToString(event);
            if (p[1] == '1' && held) message += TypeName(*held);
            if (p[1] == '2' && given) message += TypeName(*given);
            p += 2;
        } else {
            message += *p;
        }
    }
    throw EventCenterError(message);
}
