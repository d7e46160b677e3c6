/*
 * Answers where a navigation agent may stand, from one shared set of data. Enabled surfaces put
 * themselves in a list, and SetWalkablePlane and SetBounds fill a fallback plane. IsWalkable and
 * ClosestPoint look at the list first and turn to the plane only while it is empty, so plane
 * settings have no effect as long as one surface is enabled.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace engine {

namespace {
// SetBounds keeps min at or below max on both axes, which std::clamp in ClosestPoint requires.
struct Area {
    float height = 0.0f;
    bool bounded = false;
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};
Area& area() {
    static Area a;
    return a;
}
// The list does not own its surfaces. OnEnable and OnDisable keep it right, so a surface must be
// disabled before it is destroyed.
std::vector<NavMeshSurface*>& surfaceList() {
    static std::vector<NavMeshSurface*> list;
    return list;
}
}  // namespace

bool NavMeshSurface::Contains(const Vector3& point) const {
    const Vector3 c = transform()->position();
    // size.y is the extent along z. Size (10, 4) centred on the origin covers x -5..5 and z -2..2;
    // std::abs makes a negative size cover the same area. Rotation and scale are not read.
    const float hx = std::abs(size.x) * 0.5f, hz = std::abs(size.y) * 0.5f;
    return point.x >= c.x - hx && point.x <= c.x + hx && point.z >= c.z - hz && point.z <= c.z + hz;
}

Vector3 NavMeshSurface::ClosestPoint(const Vector3& point) const {
    const Vector3 c = transform()->position();
    const float hx = std::abs(size.x) * 0.5f, hz = std::abs(size.y) * 0.5f;
    return {std::clamp(point.x, c.x - hx, c.x + hx), c.y, std::clamp(point.z, c.z - hz, c.z + hz)};
}

void NavMeshSurface::OnEnable() { surfaceList().push_back(this); }
void NavMeshSurface::OnDisable() { std::erase(surfaceList(), this); }
void NavMeshSurface::Serialize(Fields& f) { f("size", size); }

void NavMesh::SetWalkablePlane(float height) { area().height = height; }

void NavMesh::SetBounds(float minX, float minZ, float maxX, float maxZ) {
    Area& a = area();
    a.bounded = true;
    a.minX = std::min(minX, maxX);
    a.maxX = std::max(minX, maxX);
    a.minZ = std::min(minZ, maxZ);
    a.maxZ = std::max(minZ, maxZ);
}

// The stored limits stay behind; only the flag decides whether they are used.
void NavMesh::ClearBounds() { area().bounded = false; }
float NavMesh::height() { return area().height; }
bool NavMesh::hasBounds() { return area().bounded; }
const std::vector<NavMeshSurface*>& NavMesh::surfaces() { return surfaceList(); }

bool NavMesh::IsWalkable(const Vector3& point) {
    if (!surfaceList().empty()) {
        return std::any_of(surfaceList().begin(), surfaceList().end(),
                           [&](const NavMeshSurface* s) { return s->Contains(point); });
    }
    const Area& a = area();
    if (!a.bounded) return true;
    return point.x >= a.minX && point.x <= a.maxX && point.z >= a.minZ && point.z <= a.maxZ;
}

Vector3 NavMesh::ClosestPoint(const Vector3& point) {
    if (!surfaceList().empty()) {
        Vector3 best;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (const NavMeshSurface* s : surfaceList()) {
            const Vector3 p = s->ClosestPoint(point);
            // Height is left out of the distance. Where two surfaces overlap above one another,
            // both give 0 and the one enabled first supplies the height, however far it is from
            // point.y.
            const float dx = p.x - point.x, dz = p.z - point.z;
            if (const float d = dx * dx + dz * dz; d < bestDistance) {
                bestDistance = d;
                best = p;
            }
        }
        return best;
    }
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

ENGINE_REGISTER_COMPONENT(engine::NavMeshSurface, "NavMeshSurface");
