#pragma once
// Component types by name, so that a template can create them. Register a type once, in its .cpp:
//
//     ENGINE_REGISTER_COMPONENT(BlinkingLabel, "BlinkingLabel");
//
// Transform types (Transform itself, a UI rect transform) register the same way; a template node
// picks its transform type, and components are added to the object it makes.
#include <concepts>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class ComponentRegistry {
public:
    using AddFn = Component* (*)(GameObject& object);
    using CreateFn = GameObject* (*)(std::string name, Transform* parent);

    template <class T>
        requires std::derived_from<T, Component>
    static void Register(std::string name) {
        if constexpr (std::is_base_of_v<Transform, T>) {
            RegisterType(std::move(name), typeid(T), nullptr,
                         [](std::string objectName, Transform* parent) {
                             return GameObject::Create<T>(std::move(objectName), parent);
                         });
        } else {
            RegisterType(std::move(name), typeid(T), [](GameObject& object) -> Component* {
                return object.AddComponent<T>();
            }, nullptr);
        }
    }

    // Adds a component of the named type; null when no component type has that name (or it names
    // a transform type).
    static Component* Add(std::string_view name, GameObject& object);
    // Creates a game object carrying the named transform type; null when none has that name.
    static GameObject* Create(std::string_view transformType, std::string name, Transform* parent);
    static bool IsTransformType(std::string_view name);
    static bool IsComponentType(std::string_view name);
    // The registered name of a component's own type; empty when it is not registered.
    static std::string NameOf(const Component& component);
    static std::vector<std::string> Names();

private:
    static void RegisterType(std::string name, std::type_index type, AddFn add, CreateFn create);
};

}  // namespace engine

#define ENGINE_REGISTRY_CONCAT_(a, b) a##b
#define ENGINE_REGISTRY_CONCAT(a, b) ENGINE_REGISTRY_CONCAT_(a, b)
// Registers Type under Name when the program starts (at namespace scope of a .cpp file).
#define ENGINE_REGISTER_COMPONENT(Type, Name)                                                  \
    [[maybe_unused]] static const bool ENGINE_REGISTRY_CONCAT(engineRegisteredComponent_, __COUNTER__) = \
        (::engine::ComponentRegistry::Register<Type>(Name), true)
