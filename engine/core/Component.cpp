/*
 * Forwards a component's name, tag and transform to its game object, with fallbacks while it isn't
 * attached to one.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : Object::name(); }

void Component::SetName(std::string name) {
    if (gameObject_) {
        gameObject_->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

const std::string& Component::tag() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const { return this->tag() == tag; }

// Deletion goes through Runtime rather than straight to the owning object.
void Component::DestroyNow() { detail::Runtime::DestroyComponent(this); }

}  // namespace engine
