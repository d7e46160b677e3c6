#pragma once
// Ray casts and trigger checks against the colliders of the scene: spheres, boxes and capsules on named layers. A
// collider takes part while it is enabled on an active object; triggers are never hit, and a ray
// that starts inside a collider does not hit that collider.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// A half-line from `origin` along `direction` (kept normalized).
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward;

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The layers by name: the engine's own ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2,
// "Water" 4, "UI" 5) and the game's, read once from the resource "Layers" (a JSON object of name to
// layer number, 8 to 31).
class LayerMask {
public:
    // The layer of that name; -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty for a layer without one.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    static int32_t GetMask(const std::vector<std::string>& names);
    // Reads the layer names again (after the resources changed); for tests.
    static void Reload();
};

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Transform* transform() const;
};

// A behaviour that hears its object's trigger contacts: a trigger volume and another collider began
// or stopped touching at a physics step; `other` is the collider on the far side. Both objects'
// enabled listeners hear it.
class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vector3 center;  // in the object's local space

    // Where the ray first enters this collider within maxDistance; false when it misses or starts
    // inside.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    // The collider's centre in world space.
    Vector3 WorldCenter() const;
    // The box around the collider in world space, axis-aligned.
    virtual void WorldBounds(Vector3& min, Vector3& max) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& f) override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;  // scaled by the largest axis of the object's scale
    float WorldRadius() const;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void WorldBounds(Vector3& min, Vector3& max) const override;
    void Serialize(Fields& f) override;
};

class BoxCollider final : public Collider {
public:
    Vector3 size = Vector3::one;  // in local space
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void WorldBounds(Vector3& min, Vector3& max) const override;
    void Serialize(Fields& f) override;
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;  // scaled by the larger of the two other axes
    float height = 2.0f;  // end to end, scaled by its own axis
    int direction = 1;    // the axis: 0 x, 1 y, 2 z
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void WorldBounds(Vector3& min, Vector3& max) const override;
    void Serialize(Fields& f) override;

private:
    // In world space: the axis u through the centre c, the ends a and b of the inner segment, the
    // radius and half the length end to end.
    struct Segment {
        Vector3 u, c, a, b;
        float r = 0, half = 0;
    };
    Segment WorldSegment() const;
};

class Physics {
public:
    static constexpr int32_t kAllLayers = -1;
    // The nearest non-trigger collider on the mask's layers that the ray enters within
    // maxDistance; false (hit untouched) when none.
    static bool Raycast(const Ray& ray, float maxDistance, int32_t layerMask, RaycastHit& hit);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f, int32_t layerMask = kAllLayers) {
        return Raycast(ray, maxDistance, layerMask, hit);
    }
    // The colliders taking part now, in the order they were enabled; for tests and diagnostics.
    static std::vector<Collider*> Colliders();

    // The physics step: bodies move and triggers are checked every kFixedStep seconds of scaled
    // time, run by the frame loop before Update (at most kMaxStepsPerFrame steps in one frame).
    static constexpr float kFixedStep = 0.02f;
    static constexpr int kMaxStepsPerFrame = 16;
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Whether two colliders touch: spheres exactly against spheres, any other pair by the boxes
    // around them in world space.
    static bool Overlap(const Collider& a, const Collider& b);
    // One step now, whatever the frame's time; for tests.
    static void Step();
};

}  // namespace engine
