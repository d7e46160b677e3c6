#pragma once
// A piece of a game object: owned by its object and destroyed with it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Fields;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    // The game object's name and tag.
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Shortcuts to the same calls on the game object (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Lists the serialized fields, both to read a template and to dump (engine/resources/Fields.h).
    virtual void Serialize(Fields&) {}

protected:
    Component() : Object(std::string()) {}

private:
    friend class GameObject;
    void DestroyNow() override;

    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
