#include "engine/navigation/NavMesh.h"

#include <algorithm>

namespace engine {

namespace {
struct Area {
    float height = 0.0f;
    bool bounded = false;
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};
Area& area() {
    static Area a;
    return a;
}
}  // namespace

void NavMesh::SetWalkablePlane(float height) { area().height = height; }

void NavMesh::SetBounds(float minX, float minZ, float maxX, float maxZ) {
    Area& a = area();
    a.bounded = true;
    a.minX = std::min(minX, maxX);
    a.maxX = std::max(minX, maxX);
    a.minZ = std::min(minZ, maxZ);
    a.maxZ = std::max(minZ, maxZ);
}

void NavMesh::ClearBounds() { area().bounded = false; }
float NavMesh::height() { return area().height; }
bool NavMesh::hasBounds() { return area().bounded; }

bool NavMesh::IsWalkable(const Vector3& point) {
    const Area& a = area();
    if (!a.bounded) return true;
    return point.x >= a.minX && point.x <= a.maxX && point.z >= a.minZ && point.z <= a.maxZ;
}

Vector3 NavMesh::ClosestPoint(const Vector3& point) {
    const Area& a = area();
    Vector3 out(point.x, a.height, point.z);
    if (a.bounded) {
        out.x = std::clamp(out.x, a.minX, a.maxX);
        out.z = std::clamp(out.z, a.minZ, a.maxZ);
    }
    return out;
}

void NavMesh::Reset() { area() = Area(); }

}  // namespace engine
