#pragma once
// The walkable area the navigation agents move on. Paths over it are straight lines.
// While any NavMeshSurface is enabled on an active object, the area is the union of their rectangles,
// each level at its object's height; otherwise it is the plane set in code: one horizontal plane at
// a height, optionally bounded by a rectangle in x and z.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A walkable rectangle laid out in a scene or template: `size` (x by z) centred on its object's world
// position, level at the object's height, its sides along the world axes.
class NavMeshSurface : public Behaviour {
public:
    Vector2 size{10, 10};

    // Whether (x, z) lies inside, edges included.
    bool Contains(const Vector3& point) const;
    // The nearest point of the rectangle to (x, z), at its height.
    Vector3 ClosestPoint(const Vector3& point) const;

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& f) override;
};

class NavMesh {
public:
    // The plane agents walk on; until set, the plane y = 0 without bounds.
    static void SetWalkablePlane(float height);
    // Limits the plane to minX..maxX, minZ..maxZ (ends included); the order of each pair is free.
    static void SetBounds(float minX, float minZ, float maxX, float maxZ);
    static void ClearBounds();
    static float height();
    static bool hasBounds();
    // The surfaces making up the area now, in the order they were enabled.
    static const std::vector<NavMeshSurface*>& surfaces();

    // Whether the point, dropped onto the area, lies on it.
    static bool IsWalkable(const Vector3& point);
    // The nearest point of the walkable area (at its height); the first surface wins a tie.
    static Vector3 ClosestPoint(const Vector3& point);
    // The plane with no bounds at y = 0 (surfaces stay until they are disabled).
    static void Reset();
};

}  // namespace engine
