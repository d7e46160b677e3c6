#pragma once
// Transform shortcuts.
#include <string_view>

#include "engine/core/Transform.h"

class TransformExtensionMethods {
public:
    // Local position zero, local rotation identity, local scale one.
    static void ResetLocal(engine::Transform* t);
    // Each replaces one component and keeps the others.
    static void SetPositionX(engine::Transform* t, float x);
    static void SetPositionY(engine::Transform* t, float y);
    static void SetPositionZ(engine::Transform* t, float z);
    static void SetLocalPositionX(engine::Transform* t, float x);
    static void SetLocalPositionY(engine::Transform* t, float y);
    static void SetLocalPositionZ(engine::Transform* t, float z);
    static void SetLocalScaleX(engine::Transform* t, float x);
    static void SetLocalScaleY(engine::Transform* t, float y);
    static void SetLocalScaleZ(engine::Transform* t, float z);
    static void SetEulerAngleX(engine::Transform* t, float x);
    static void SetEulerAngleY(engine::Transform* t, float y);
    static void SetEulerAngleZ(engine::Transform* t, float z);
    static void SetLocalEulerAngleX(engine::Transform* t, float x);
    static void SetLocalEulerAngleY(engine::Transform* t, float y);
    static void SetLocalEulerAngleZ(engine::Transform* t, float z);
    static void SetUniformLocalScale(engine::Transform* t, float s);
    // The first active transform of t and its descendants (depth first, t first) whose object's
    // name equals name / contains name; null when none.
    static engine::Transform* FindInAllChild(engine::Transform* t, std::string_view name);
    static engine::Transform* FindInAllChildFuzzy(engine::Transform* t, std::string_view name);
    // The child found by name or path, else a new object of that name under t, reset locally.
    static engine::Transform* FindOrCreate(engine::Transform* t, std::string_view name);
    // Local scale one over the ancestors' local scales, component by component, so that the object
    // keeps a world scale of one.
    static void CounteractLocalScale(engine::Transform* t);
    // Destroys every child object (at the end of the frame).
    static void DestroyAllChildren(engine::Transform* t);
};
