/*
 * Keeps one list of enabled components for each of the two types and builds the outlines of
 * shapes. OnEnable and OnDisable edit the list, and Enabled returns a filtered copy of it in the
 * order the components were enabled.
 */
#include "engine/render/WorldShapes.h"

#include <cmath>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(WorldShape, "WorldShape");
ENGINE_REGISTER_COMPONENT(WorldMarker, "WorldMarker");

namespace {

// Handles, so an entry whose object is gone without its OnDisable reads as null.
template <class T>
std::vector<Ref<T>>& Registry() {
    // Never deleted, so a component disabled while the program exits still finds its list.
    static auto* list = new std::vector<Ref<T>>;
    return *list;
}

template <class T>
void Add(T* item) {
    auto& list = Registry<T>();
    // Dropping an earlier entry for the same item keeps it listed once if it is enabled twice; it
    // then moves to the end.
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
    list.emplace_back(item);
}

template <class T>
void Remove(T* item) {
    std::erase_if(Registry<T>(), [item](const Ref<T>& r) { return !r || r.get() == item; });
}

template <class T>
std::vector<T*> Live() {
    std::vector<T*> out;
    for (const Ref<T>& r : Registry<T>()) {
        // The check at reading time also leaves out entries that are still listed but no longer
        // active.
        if (T* item = r.get(); item && item->isActiveAndEnabled()) out.push_back(item);
    }
    return out;
}

}  // namespace

std::vector<WorldShape*> WorldShape::Enabled() { return Live<WorldShape>(); }
void WorldShape::OnEnable() { Add(this); }
void WorldShape::OnDisable() { Remove(this); }

std::vector<WorldMarker*> WorldMarker::Enabled() { return Live<WorldMarker>(); }
void WorldMarker::OnEnable() { Add(this); }
void WorldMarker::OnDisable() { Remove(this); }


std::vector<Vector2> WorldShape::Outline(int segments) const {
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    switch (kind) {
        case Kind::Rectangle: return {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
        case Kind::Ellipse: {
            std::vector<Vector2> out;
            out.reserve(segments);
            for (int i = 0; i < segments; ++i) {
                // The last point stops one step short of the first, since the outline closes
                // itself. Four segments at size 2 x 1 give about (1,0), (0,0.5), (-1,0), (0,-0.5).
                const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
                out.emplace_back(hx * std::cos(a), hz * std::sin(a));
            }
            return out;
        }
        // Points are used as stored; size does not scale them.
        case Kind::Polygon: return points;
    }
    return {};
}

void WorldShape::Serialize(Fields& f) {
    f("kind", kind);
    f("size", size);
    f("points", points);
    f("color", color);
    f("layer", layer);
}

void WorldMarker::Serialize(Fields& f) {
    f("sprite", sprite);
    f("color", color);
    f("size", size);
}

}  // namespace engine
