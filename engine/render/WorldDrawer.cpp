/*
 * Draw paints the world back to front: the ground, then flat shapes by layer and depth, then
 * upright quads by depth alone. It first stores the view and the main camera, which Project and
 * Cut read, so both need Draw to have set them and a camera to exist. Ground and shape outlines
 * pass through Cut, which trims them in world space and projects them, and end in FillPolygon.
 * Upright quads are kept or dropped whole instead of being cut.
 */
#include "engine/render/WorldDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Painter.h"
#include "engine/render/Pictures.h"
#include "engine/render/WorldShapes.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

namespace engine::render {

namespace {

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

// Whether a convex polygon of pixels holds the whole target.
bool Covers(const std::vector<Vector2>& polygon, int width, int height) {
    if (polygon.size() < 3) return false;
    // The shoelace sum is twice the signed area; only its sign matters, as it tells which way
    // round the corners run.
    float area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The sign lets one test serve both windings. For (0,0), (10,0), (10,10), (0,10) the sum is
    // 200, so sign is 1; the point (12,5) against the edge from (10,0) to (10,10) gives 0 * 5 - 10
    // * 2 = -20, so it lies outside.
    const float sign = area < 0 ? -1.0f : 1.0f;
    for (const Vector2 corner : {Vector2(0, 0), Vector2(static_cast<float>(width), 0),
                                 Vector2(static_cast<float>(width), static_cast<float>(height)),
                                 Vector2(0, static_cast<float>(height))}) {
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Vector2& a = polygon[i];
            const Vector2& b = polygon[(i + 1) % polygon.size()];
            // A corner exactly on an edge gives 0 and counts as covered. Four covered corners are
            // enough because both outlines are convex.
            if (sign * ((b.x - a.x) * (corner.y - a.y) - (b.y - a.y) * (corner.x - a.x)) < 0) return false;
        }
    }
    return true;
}

}  // namespace

WorldDrawer::Projected WorldDrawer::Project(const Vector3& world) const {
    // The camera's screen point (render pixels from the bottom left) in UI units, then in pixels.
    const Vector3 s = camera_->WorldToScreenPoint(world);
    // Dividing by the render size first keeps the result right when the game renders at another
    // resolution than the window's. At a render width of 540 and 1080 units across, x = 270
    // becomes 540 units.
    const Vector2 units(s.x / static_cast<float>(Screen::width()) * view_.units.x,
                        s.y / static_cast<float>(Screen::height()) * view_.units.y);
    return Projected{view_.ToPixels(units), s.z};
}

std::vector<Vector2> WorldDrawer::Cut(const std::vector<Vector3>& world) const {
    std::vector<Vector2> out;
    if (world.size() < 3) return out;
    // The floor keeps kept points in front of the camera even when the near plane is set to zero
    // or less. Draw uses the same limit for upright quads.
    const float near = std::max(camera_->nearClipPlane, 1e-3f);
    // Cut at the near plane: depth is linear along a segment in the world.
    std::vector<Vector3> kept;
    kept.reserve(world.size() + 2);
    for (size_t i = 0; i < world.size(); ++i) {
        const Vector3& a = world[i];
        const Vector3& b = world[(i + 1) % world.size()];
        const float da = camera_->WorldToScreenPoint(a).z, db = camera_->WorldToScreenPoint(b).z;
        if (da >= near) kept.push_back(a);
        // An edge that crosses the plane adds its crossing point. With near = 1, da = 3 and db =
        // -1, t is (1 - 3) / (-1 - 3) = 0.5. The ends lie on different sides, so db - da cannot be
        // zero here.
        if ((da >= near) != (db >= near)) kept.push_back(Lerp(a, b, (near - da) / (db - da)));
    }
    if (kept.size() < 3) return out;
    out.reserve(kept.size());
    for (const Vector3& p : kept) out.push_back(Project(p).pixel);
    return out;
}

void WorldDrawer::FillPolygon(const std::vector<Vector2>& pixels, const Color& color) {
    if (pixels.size() < 3) return;
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(pixels.size() + 1);
    Vector2 centre;
    for (const Vector2& px : pixels) {
        centre = centre + px;
        vertices.push_back(SDL_Vertex{SDL_FPoint{px.x, px.y}, c, SDL_FPoint{0, 0}});
    }
    centre = centre / static_cast<float>(pixels.size());
    // A fan from the middle: right for convex outlines and for those star-shaped around it.
    vertices.push_back(SDL_Vertex{SDL_FPoint{centre.x, centre.y}, c, SDL_FPoint{0, 0}});
    std::vector<int> indices;
    const int n = static_cast<int>(pixels.size());
    // The middle was appended last, so its index is n. Four corners give the triangles 4-0-1,
    // 4-1-2, 4-2-3 and 4-3-0, the modulo closing the ring.
    for (int i = 0; i < n; ++i) {
        indices.push_back(n);
        indices.push_back(i);
        indices.push_back((i + 1) % n);
    }
    painter_.Indexed(nullptr, vertices, indices);
}

void WorldDrawer::Draw(const ScreenView& view, const Color& background) {
    view_ = view;
    // Reset before the early return below, so a frame without a camera reports zero.
    drawn_ = 0;
    camera_ = Camera::main();
    if (!camera_) {
        painter_.Clear(background);
        return;
    }
    const float g = kGroundHalfWidth;
    const std::vector<Vector2> ground = Cut({{-g, 0, -g}, {g, 0, -g}, {g, 0, g}, {-g, 0, g}});
    if (Covers(ground, view_.pixelWidth, view_.pixelHeight)) {
        painter_.Clear(kGround);  // the usual view, all ground: one clear is far cheaper than a fill
    } else {
        painter_.Clear(background);
        FillPolygon(ground, kGround);
    }

    const float near = std::max(camera_->nearClipPlane, 1e-3f);
    struct Item {
        int layer;
        float depth;
        const Component* component;
    };
    std::vector<Item> shapes;
    for (WorldShape* shape : WorldShape::Enabled()) {
        // Depth is taken at the shape's position, so a large shape is ordered by that one point,
        // not by its nearest edge.
        shapes.push_back(Item{shape->layer, camera_->WorldToScreenPoint(shape->transform()->position()).z, shape});
    }
    // Lower layers go first, and within a layer the farther shape. Layer 1 at depth 5, layer 0 at
    // 3 and layer 0 at 9 are drawn as 0/9, 0/3, 1/5. The stable sort leaves ties in the order they
    // were listed, so they do not swap between frames.
    std::stable_sort(shapes.begin(), shapes.end(), [](const Item& a, const Item& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.depth > b.depth;
    });
    std::vector<Vector3> outline;
    for (const Item& item : shapes) {
        const auto* shape = static_cast<const WorldShape*>(item.component);
        const Transform* t = shape->transform();
        outline.clear();
        // The outline's second coordinate becomes local z, laying the shape flat before its
        // transform places it.
        for (const Vector2& p : shape->Outline()) outline.push_back(t->TransformPoint(Vector3(p.x, 0, p.y)));
        FillPolygon(Cut(outline), shape->color);
        ++drawn_;
    }

    // Markers stand on their foot; sprite renderers float centred on their position.
    struct Standing {
        float depth;
        Vector3 foot;
        float height;
        const Sprite* sprite;
        Color color;
        const GameObject* object;
    };
    const Vector3 up = camera_->transform()->up();
    const Vector3 right = camera_->transform()->right();
    std::vector<Standing> markers;
    for (WorldMarker* marker : WorldMarker::Enabled()) {
        const float depth = camera_->WorldToScreenPoint(marker->transform()->position()).z;
        // The quad's corners are offset from this point only along the camera's right and up, so
        // they share its depth and one test decides for the whole quad.
        if (depth >= near)
            markers.push_back(Standing{depth, marker->transform()->position(), marker->size, marker->sprite.get(), marker->color,
                                       marker->gameObject()});
    }
    for (SpriteRenderer* renderer : SpriteRenderer::Enabled()) {
        const Vector3 centre = renderer->transform()->position();
        const float depth = camera_->WorldToScreenPoint(centre).z;
        // The foot is set half the height below the centre, so the shared code below, which builds
        // upwards from the foot, ends up centred on the position.
        if (depth >= near)
            markers.push_back(Standing{depth, centre - up * (renderer->size * 0.5f), renderer->size, renderer->sprite.get(),
                                       renderer->color, renderer->gameObject()});
    }
    // Both kinds share one list so that they overlap correctly with each other, the farthest drawn
    // first.
    std::stable_sort(markers.begin(), markers.end(), [](const Standing& a, const Standing& b) { return a.depth > b.depth; });
    for (const Standing& marker : markers) {
        const Vector3 foot = marker.foot;
        const float height = marker.height;
        // Square unless the sprite has a usable size: a 200 x 100 sprite at height 3 is 6 wide.
        // The check also avoids dividing by zero.
        float width = height;
        if (marker.sprite && marker.sprite->size.x > 0 && marker.sprite->size.y > 0)
            width = height * marker.sprite->size.x / marker.sprite->size.y;
        // Standing on its foot, facing the camera.
        const Vector3 corners[4] = {foot - right * (width * 0.5f) + up * height, foot + right * (width * 0.5f) + up * height,
                                    foot + right * (width * 0.5f), foot - right * (width * 0.5f)};
        // Corners run top left, top right, bottom right, bottom left; the texture coordinates
        // below must keep this order.
        Vector2 px[4];
        for (int i = 0; i < 4; ++i) px[i] = Project(corners[i]).pixel;
        if (marker.sprite) {
            const float w = std::hypot(px[1].x - px[0].x, px[1].y - px[0].y), h = std::hypot(px[3].x - px[0].x, px[3].y - px[0].y);
            const Picture& picture = pictures_.ForSprite(*marker.sprite, std::max(1, static_cast<int>(w)),
                                                         std::max(1, static_cast<int>(h)), false);
            if (picture.placeholder) {
                painter_.CountPlaceholder();
                pictures_.ReportMissing(*marker.sprite, NodePath(*marker.object));
            }
            const SDL_FRect& src = picture.source;
            // Texture coordinates are fractions of the whole texture: a source at x = 64, 32 wide,
            // in a 256 pixel texture spans 0.25 to 0.375.
            const float tw = static_cast<float>(std::max(1, picture.width)), th = static_cast<float>(std::max(1, picture.height));
            const Vector2 uvs[4] = {{src.x / tw, src.y / th}, {(src.x + src.w) / tw, src.y / th},
                                    {(src.x + src.w) / tw, (src.y + src.h) / th}, {src.x / tw, (src.y + src.h) / th}};
            painter_.Quad(picture.texture, px, uvs, marker.color);
        } else {
            // A disc in the middle of the marker's square, with a darker rim: one tinted picture.
            const Picture& disc = pictures_.Disc();
            const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            painter_.Quad(disc.texture, px, uvs, marker.color);
        }
        ++drawn_;
    }
    painter_.Flush();
}

}  // namespace engine::render
