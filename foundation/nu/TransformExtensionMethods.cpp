/*
 * Shortcuts over a transform that set one vector component, search the hierarchy, create a missing
 * child or clear the children. They keep no state of their own; each call reads and writes the
 * transform it is given. The finders walk the component list of the object and its descendants,
 * while FindOrCreate goes through Transform::Find and resets only what it creates.
 */
#include "foundation/nu/TransformExtensionMethods.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"

using engine::Transform;
using engine::Vector3;

void TransformExtensionMethods::ResetLocal(Transform* t) {
    t->SetLocalPosition(Vector3::zero);
    t->SetLocalRotation(engine::Quaternion::identity);
    t->SetLocalScale(Vector3::one);
}

// The parameter and the vector member share the token axis, so the x form expands to v.x = x. With
// position (1, 2, 3), SetPositionX(t, 5) writes back (5, 2, 3).
#define PARK_SET_COMPONENT(Name, Get, Set, axis) \
    void TransformExtensionMethods::Name(Transform* t, float axis) { \
        Vector3 v = t->Get();                                        \
        v.axis = axis;                                                \
        t->Set(v);                                                    \
    }
PARK_SET_COMPONENT(SetPositionX, position, SetPosition, x)
PARK_SET_COMPONENT(SetPositionY, position, SetPosition, y)
PARK_SET_COMPONENT(SetPositionZ, position, SetPosition, z)
PARK_SET_COMPONENT(SetLocalPositionX, localPosition, SetLocalPosition, x)
PARK_SET_COMPONENT(SetLocalPositionY, localPosition, SetLocalPosition, y)
PARK_SET_COMPONENT(SetLocalPositionZ, localPosition, SetLocalPosition, z)
PARK_SET_COMPONENT(SetLocalScaleX, localScale, SetLocalScale, x)
PARK_SET_COMPONENT(SetLocalScaleY, localScale, SetLocalScale, y)
PARK_SET_COMPONENT(SetLocalScaleZ, localScale, SetLocalScale, z)
PARK_SET_COMPONENT(SetEulerAngleX, eulerAngles, SetEulerAngles, x)
PARK_SET_COMPONENT(SetEulerAngleY, eulerAngles, SetEulerAngles, y)
PARK_SET_COMPONENT(SetEulerAngleZ, eulerAngles, SetEulerAngles, z)
PARK_SET_COMPONENT(SetLocalEulerAngleX, localEulerAngles, SetLocalEulerAngles, x)
PARK_SET_COMPONENT(SetLocalEulerAngleY, localEulerAngles, SetLocalEulerAngles, y)
PARK_SET_COMPONENT(SetLocalEulerAngleZ, localEulerAngles, SetLocalEulerAngles, z)
#undef PARK_SET_COMPONENT

void TransformExtensionMethods::SetUniformLocalScale(Transform* t, float s) { t->SetLocalScale(Vector3(s, s, s)); }

Transform* TransformExtensionMethods::FindInAllChild(Transform* t, std::string_view name) {
    for (Transform* each : t->gameObject()->GetComponentsInChildren<Transform>()) {
        if (each->gameObject()->name() == name) return each;
    }
    return nullptr;
}

Transform* TransformExtensionMethods::FindInAllChildFuzzy(Transform* t, std::string_view name) {
    for (Transform* each : t->gameObject()->GetComponentsInChildren<Transform>()) {
        // An empty name is found at index 0 of every string, so it matches the first transform
        // listed.
        if (each->gameObject()->name().find(name) != std::string::npos) return each;
    }
    return nullptr;
}

Transform* TransformExtensionMethods::FindOrCreate(Transform* t, std::string_view name) {
    if (Transform* found = t->Find(name)) return found;
    Transform* created = engine::GameObject::Create(std::string(name), t)->transform();
    // Only a new object is reset; a child that was found keeps its placement.
    ResetLocal(created);
    return created;
}

void TransformExtensionMethods::CounteractLocalScale(Transform* t) {
    Vector3 product = Vector3::one;
    // Starts at the parent, so t's own scale plays no part. Ancestors scaled 2 and 4 in x give a
    // product of 8 and a local x scale of 0.125.
    for (Transform* p = t->parent(); p; p = p->parent()) product = Vector3::Scale(product, p->localScale());
    t->SetLocalScale(Vector3(1.0f / product.x, 1.0f / product.y, 1.0f / product.z));
}

void TransformExtensionMethods::DestroyAllChildren(Transform* t) {
    // Destruction waits for the end of the frame, so childCount and the indices stay steady while
    // the loop runs.
    for (size_t i = 0; i < t->childCount(); ++i) engine::Object::Destroy(t->GetChild(i)->gameObject());
}
