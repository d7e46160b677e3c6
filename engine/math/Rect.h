#pragma once
// An axis-aligned rectangle by its minimum corner and size (UI space: y grows upwards).
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }

    float xMin() const { return width < 0 ? x + width : x; }
    float yMin() const { return height < 0 ? y + height : y; }
    float xMax() const { return width < 0 ? x : x + width; }
    float yMax() const { return height < 0 ? y : y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }

    // Inside or on the minimum edges, outside on the maximum edges, as hit tests expect.
    bool Contains(const Vector2& point) const;
    // Whether the two rectangles share interior area.
    bool Overlaps(const Rect& other) const;
};

bool operator==(const Rect& a, const Rect& b);
inline bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace engine
