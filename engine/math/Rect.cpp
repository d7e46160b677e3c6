/*
 * Point, overlap and equality tests for rectangles; the first two go through the ordered edges, so
 * negative sizes work.
 */
#include "engine/math/Rect.h"

namespace engine {

bool Rect::Contains(const Vector2& point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

// Compares raw fields: (2, 0, -2, 1) differs from (0, 0, 2, 1) though both cover the same area.
bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace engine
