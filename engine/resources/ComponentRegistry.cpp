/*
 * Keeps a process-wide table that maps component names to functions that build them, and types
 * back to names. Registration fills both maps; lookups by name go through Find and then test which
 * function pointer is set. An entry made by Register has just one: add for ordinary components,
 * create for transform types.
 */
#include "engine/resources/ComponentRegistry.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/services/Log.h"

namespace engine {

namespace {

struct Entry {
    std::type_index type;
    ComponentRegistry::AddFn add;
    ComponentRegistry::CreateFn create;
};

struct Table {
    // The transparent comparator lets Find search with a string_view without building a string.
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> byType;
};

// Built on first use, so registrations from static initialisers of any file find it ready.
Table& table() {
    static Table t;
    return t;
}

const Entry* Find(std::string_view name) {
    auto it = table().byName.find(name);
    return it == table().byName.end() ? nullptr : &it->second;
}

}  // namespace

void ComponentRegistry::RegisterType(std::string name, std::type_index type, AddFn add, CreateFn create) {
    Table& t = table();
    auto it = t.byName.find(name);
    if (it != t.byName.end()) {
        // Repeating the same name and type is silently ignored; only a different type is logged.
        if (it->second.type != type) {
            Log::Error("component type name \"" + name + "\" is registered twice; the first stays");
        }
        return;
    }
    // Must run before name is moved from below. A type registered under a second name keeps its
    // first one here, so NameOf returns that, while both names still create it.
    t.byType.emplace(type, name);
    t.byName.emplace(std::move(name), Entry{type, add, create});
}

Component* ComponentRegistry::Add(std::string_view name, GameObject& object) {
    const Entry* entry = Find(name);
    return entry && entry->add ? entry->add(object) : nullptr;
}

GameObject* ComponentRegistry::Create(std::string_view transformType, std::string name, Transform* parent) {
    const Entry* entry = Find(transformType);
    return entry && entry->create ? entry->create(std::move(name), parent) : nullptr;
}

bool ComponentRegistry::IsTransformType(std::string_view name) {
    const Entry* entry = Find(name);
    return entry && entry->create;
}

bool ComponentRegistry::IsComponentType(std::string_view name) {
    const Entry* entry = Find(name);
    return entry && entry->add;
}

std::string ComponentRegistry::NameOf(const Component& component) {
    // typeid of a polymorphic reference gives the object's runtime type, so a derived component is
    // not reported under its base's name.
    auto it = table().byType.find(std::type_index(typeid(component)));
    return it == table().byType.end() ? std::string() : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : table().byName) names.push_back(name);
    return names;
}

ENGINE_REGISTER_COMPONENT(Transform, "Transform");

}  // namespace engine
