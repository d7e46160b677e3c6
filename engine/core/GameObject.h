#pragma once
// A node of a scene: name, active flag, layer, tag, a Transform and components. Game objects are
// owned by their parent (through its Transform) or, as roots, by their scene; create them with
// GameObject::Create and end them with Object::Destroy.
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

namespace detail {
// Whether T leaves a hook as Behaviour's own empty one, so the frame loop can skip it. A hook that
// cannot be named from here (declared private) counts as overridden.
template <class T>
constexpr bool kSkipsUpdate = requires {
    { &T::Update } -> std::same_as<void (Behaviour::*)()>;
};
template <class T>
constexpr bool kSkipsLateUpdate = requires {
    { &T::LateUpdate } -> std::same_as<void (Behaviour::*)()>;
};
}  // namespace detail

class GameObject final : public Object {
public:
    ~GameObject() override;

    // Creates an active object, a root of the active scene or the last child of `parent`. TransformT
    // lets an object carry a derived transform (such as a UI rectangle).
    template <class TransformT = Transform>
        requires std::derived_from<TransformT, Transform>
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr) {
        return CreateWith(std::move(name), parent, std::make_unique<TransformT>());
    }
    // First active object matching `path` in the loaded scenes: a name, or names joined by '/' where
    // the first may sit anywhere and the rest are its descendants. A leading '/' anchors at a root.
    static GameObject* Find(std::string_view path);

    Transform* transform() const { return transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    template <class T>
        requires std::derived_from<T, Component>
    T* AddComponent() {
        static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
        auto component = std::make_unique<T>();
        T* raw = component.get();
        uint8_t hooks = 0;
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            hooks = kIsBehaviour;
            if constexpr (!detail::kSkipsUpdate<T>) hooks |= kHasUpdate;
            if constexpr (!detail::kSkipsLateUpdate<T>) hooks |= kHasLateUpdate;
        }
        Attach(std::move(component), hooks);
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Visit(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

private:
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend struct detail::Runtime;

    enum : uint8_t { kIsBehaviour = 1, kHasUpdate = 2, kHasLateUpdate = 4 };

    GameObject(std::string name, std::unique_ptr<Transform> transform);
    static GameObject* CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component, uint8_t hooks);
    void DestroyNow() override;
    // Recomputes the cached hierarchy flag below a change and delivers the hooks it causes.
    void RefreshActive();
    // Depth-first walk; `fn` returns false to stop.
    template <class Fn>
    bool Visit(bool includeInactive, Fn&& fn) const;

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<Component>> components_;  // the transform first
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
};

template <class Fn>
bool GameObject::Visit(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!fn(*this)) return false;
    for (const auto& child : transform_->children_) {
        if (!child->Visit(includeInactive, fn)) return false;
    }
    return true;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
