#pragma once
// The UI's drawing place: every shown canvas tree, in the order hit-testing uses (sorting layer, sort
// order, enable order, then hierarchy order, children over parents), placed by their rect
// transforms with rotation and scale, tinted by their colours and faded by their canvas groups,
// clipped by masks. Images of every type (simple, sliced, tiled, filled), raw images and texts.
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/ScreenView.h"
#include "engine/ui/UITree.h"

namespace engine {
class Graphic;
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace engine::render {

class Painter;
class Pictures;
class Fonts;
struct Picture;

class UIDrawer {
public:
    UIDrawer(Painter& painter, Pictures& pictures, Fonts& fonts) : painter_(painter), pictures_(pictures), fonts_(fonts) {}

    void Draw(const ScreenView& view);
    // Graphics drawn by the last Draw.
    size_t drawnCount() const { return drawn_; }

    // Materials drawn desaturated (the UI's grey material); "UI/Default-Grey" until set.
    static void SetGreyMaterials(std::vector<std::string> names);
    static bool IsGreyMaterial(const std::string& name);

    // One graphic to draw: where it is and how it shows.
    struct Item {
        Graphic* graphic = nullptr;
        ui_detail::Affine world;
        Vector2 size;
        Vector2 pivot;
        float alpha = 1.0f;
        int clip = -1;  // index into the clip rectangles, -1 for none
    };

private:
    // Local point of the item's plane to target pixels.
    Vector2 Px(const Item& item, Vector2 local) const { return view_.ToPixels(item.world.Apply(local)); }
    // Pixels per local unit along the item's plane (its scale on the screen).
    float PixelScale(const Item& item) const;
    void DrawItem(const Item& item);
    void DrawImage(const Item& item, const Image& image, const Color& color);
    void DrawRawImage(const Item& item, const RawImage& raw, const Color& color);
    void DrawText(const Item& item, const Text& text, float alpha);
    // A local rectangle (x0, y0 bottom left to x1, y1 top right) showing a part of a picture (in
    // its texture's pixels: u0, v0 top left to u1, v1 bottom right); no picture fills the colour.
    void LocalQuad(const Item& item, const Picture* picture, float x0, float y0, float x1, float y1, float u0, float v0,
                   float u1, float v1, const Color& color);
    // A convex polygon of local points, fanned from its first, texture coordinates mapped from the
    // local rectangle `r` onto the picture's source.
    void LocalFan(const Item& item, const Picture* picture, const std::vector<Vector2>& points, const Rect& r,
                  const Color& color);

    Painter& painter_;
    Pictures& pictures_;
    Fonts& fonts_;
    ScreenView view_;
    std::vector<Item> items_;
    std::vector<SDL_Rect> clips_;
    size_t drawn_ = 0;
};

}  // namespace engine::render
