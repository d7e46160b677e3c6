#pragma once
// The walkable area the navigation agents move on: one horizontal plane at a height, optionally
// bounded by a rectangle in x and z. Paths over it are straight lines.
#include "engine/math/Vector3.h"

namespace engine {

class NavMesh {
public:
    // The plane agents walk on; until set, the plane y = 0 without bounds.
    static void SetWalkablePlane(float height);
    // Limits the plane to minX..maxX, minZ..maxZ (ends included); the order of each pair is free.
    static void SetBounds(float minX, float minZ, float maxX, float maxZ);
    static void ClearBounds();
    static float height();
    static bool hasBounds();

    // Whether the point, dropped onto the plane, lies on the walkable area.
    static bool IsWalkable(const Vector3& point);
    // The point dropped onto the plane and moved into the bounds.
    static Vector3 ClosestPoint(const Vector3& point);
    // The plane with no bounds at y = 0.
    static void Reset();
};

}  // namespace engine
