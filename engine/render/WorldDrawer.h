#pragma once
// The world's drawing place: what the main camera sees, drawn under the UI. The ground plane first,
// then the shapes lying on it (by layer, then far to near), then the markers standing on it, far to
// near (painter's order). Points are placed by the camera's own projection, in the UI's frame, so a
// world-anchored button placed through the camera sits over what it points at. Parts of the ground
// and of shapes behind the camera's near plane are cut off. Nothing is drawn without a main camera.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/ScreenView.h"

namespace engine {
class Camera;
}

namespace engine::render {

class Painter;
class Pictures;

class WorldDrawer {
public:
    WorldDrawer(Painter& painter, Pictures& pictures) : painter_(painter), pictures_(pictures) {}

    // Clears the target (to the ground where it fills the view, else to `background`) and draws.
    void Draw(const ScreenView& view, const Color& background);
    // Shapes and markers drawn by the last Draw (the ground not counted).
    size_t drawnCount() const { return drawn_; }

    // The ground: a square of this half-width around the world's origin, on y = 0.
    static constexpr float kGroundHalfWidth = 400.0f;
    static constexpr Color kGround{0.42f, 0.68f, 0.33f, 1.0f};

private:
    struct Projected {
        Vector2 pixel;
        float depth = 0;
    };
    Projected Project(const Vector3& world) const;
    // A polygon lying in the world, cut at the near plane, in target pixels (empty when none is left).
    std::vector<Vector2> Cut(const std::vector<Vector3>& world) const;
    // A polygon of pixels filled in one colour: convex, or star-shaped around its middle.
    void FillPolygon(const std::vector<Vector2>& pixels, const Color& color);

    Painter& painter_;
    Pictures& pictures_;
    ScreenView view_;
    const Camera* camera_ = nullptr;
    size_t drawn_ = 0;
};

}  // namespace engine::render
