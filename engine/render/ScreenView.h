#pragma once
// How UI units (origin bottom left, y up, the canvas's screen size) sit on a target's pixels (origin
// top left, y down): one uniform scale, centred when the aspects differ. Drawing and pointer input
// share it, so a click lands where the node is drawn.
#include <algorithm>

#include "engine/math/Vector2.h"

namespace engine::render {

struct ScreenView {
    float scale = 1.0f;   // pixels per UI unit
    float offsetX = 0.0f;  // pixels left of the UI's left edge
    float offsetY = 0.0f;  // pixels above the UI's top edge
    int pixelWidth = 1;
    int pixelHeight = 1;
    Vector2 units{1, 1};

    static ScreenView Fit(int pixelWidth, int pixelHeight, Vector2 units) {
        ScreenView v;
        v.pixelWidth = std::max(1, pixelWidth);
        v.pixelHeight = std::max(1, pixelHeight);
        v.units = Vector2(std::max(1.0f, units.x), std::max(1.0f, units.y));
        v.scale = std::min(v.pixelWidth / v.units.x, v.pixelHeight / v.units.y);
        v.offsetX = (v.pixelWidth - v.units.x * v.scale) * 0.5f;
        v.offsetY = (v.pixelHeight - v.units.y * v.scale) * 0.5f;
        return v;
    }
    Vector2 ToPixels(Vector2 u) const { return Vector2(offsetX + u.x * scale, offsetY + (units.y - u.y) * scale); }
    Vector2 ToUnits(Vector2 p) const { return Vector2((p.x - offsetX) / scale, units.y - (p.y - offsetY) / scale); }
};

// The UI size in units for a screen of pixels, as a canvas scaler would set it: the reference
// resolution (portrait 1080 x 1920) kept whole and the screen's extra width or height added.
inline Vector2 CanvasUnitsFor(int pixelWidth, int pixelHeight, Vector2 reference = Vector2(1080, 1920)) {
    const float w = static_cast<float>(std::max(1, pixelWidth)), h = static_cast<float>(std::max(1, pixelHeight));
    const float scale = std::min(w / reference.x, h / reference.y);
    return Vector2(w / scale, h / scale);
}

}  // namespace engine::render
