/*
 * Turns the UI node tree into painter calls, once per frame. Draw first brings the layout up to
 * date, then a Walker descends from each root and collects visible graphics as flat entries,
 * carrying transform, opacity and clip down the recursion. The entries are sorted by key and go
 * one by one through DrawItem, which picks the text, image, raw image or plain rectangle path.
 * Nearly all of these end in LocalQuad, and radial fills in LocalFan; both take node-local units
 * and hand pixels to the painter. The view, the clip list and the counters are members that Draw
 * resets, so the drawing methods rely on Draw having run first.
 */
#include "engine/render/UIDrawer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/render/Painter.h"
#include "engine/render/Pictures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::render {

namespace {

// The list is created on first use and never deleted, so the returned reference stays valid until
// the process ends, even while other statics are being destroyed.
std::vector<std::string>& GreyMaterials() {
    static auto* names = new std::vector<std::string>{"UI/Default-Grey"};
    return *names;
}

using Key = ui_detail::SortKey;

// One graphic waiting to be drawn, with the key that places it among the others. Everything
// drawing needs is copied out of the walk, so sorting can reorder entries freely.
struct Entry {
    Key key;
    UIDrawer::Item item;
};

// Pixel bounds of a node's rectangle.
SDL_Rect PixelBounds(const ScreenView& view, const ui_detail::Affine& world, Vector2 size, Vector2 pivot) {
    // The pivot is the local origin, so a 100 x 50 node with pivot (0.5, 0.5) spans -50..50 by
    // -25..25.
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    // All four corners are needed: under rotation any of them can be the extreme one, and ToPixels
    // also flips y.
    for (Vector2 c : {Vector2(x0, y0), Vector2(x0 + size.x, y0), Vector2(x0 + size.x, y0 + size.y), Vector2(x0, y0 + size.y)}) {
        const Vector2 p = view.ToPixels(world.Apply(c));
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Rounded outwards so that partly covered pixels count: 10.2 to 20.1 becomes left 10, width
    // 11.
    const int l = static_cast<int>(std::floor(minX)), t = static_cast<int>(std::floor(minY));
    return SDL_Rect{l, t, std::max(0, static_cast<int>(std::ceil(maxX)) - l), std::max(0, static_cast<int>(std::ceil(maxY)) - t)};
}

// A text drawn beyond its rectangle.
bool MayOverflow(const Graphic* graphic) {
    const auto* text = dynamic_cast<const Text*>(graphic);
    return text && (text->horizontalOverflow() == HorizontalWrapMode::Overflow ||
                    text->verticalOverflow() == VerticalWrapMode::Overflow);
}

// Walks a subtree depth first. What a node inherits (batch, alpha, clip) is passed by value, so a
// change made for one node reaches its descendants but not its siblings. The entries, clips and
// index are shared by the whole walk.
struct Walker {
    const ScreenView& view;
    std::vector<Entry>& entries;
    std::vector<SDL_Rect>& clips;
    SDL_Rect screen;
    uint64_t index = 0;

    void Visit(RectTransform* rt, const ui_detail::Affine& parent, Vector2 parentSize, Vector2 parentPivot, bool root,
               Key batch, Canvas* batchCanvas, float alpha, int clip) {
        rt->SyncWithin(parentSize, parentPivot, root);
        const Vector2 size = ui_detail::SizeWithin(*rt, parentSize);
        const Vector2 pivot = rt->pivot();
        const ui_detail::Affine world = ui_detail::Compose(parent, *rt);

        const ui_detail::NodeParts parts = ui_detail::ReadNode(*rt, batchCanvas);
        // Returning here skips the children as well, so a hidden node hides its whole subtree.
        if (parts.hidden) return;
        // From here down, nodes sort with this canvas instead of the one they inherited.
        if (parts.sortingCanvas) {
            batchCanvas = parts.sortingCanvas;
            batch = Key::Of(*batchCanvas);
        }
        // Groups multiply: an inherited 0.5 and a group of 0.5 give 0.25. A group that ignores its
        // parents restarts from its own value, here 0.5.
        for (int i = 0; i < parts.groupCount; ++i) {
            const CanvasGroup* group = parts.groups[i];
            alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
        }
        const Mask* mask = parts.mask;
        const int graphicCount = parts.graphicCount;
        Graphic* const* graphics = parts.graphics;
        if (alpha <= 0.0f) return;  // a faded-out group shows nothing below it
        if ((!mask || mask->showMaskGraphic()) && graphicCount > 0) {
            // What lies wholly outside the target or its clip is not drawn (a text that may
            // overflow its rectangle is kept).
            const SDL_Rect bounds = PixelBounds(view, world, size, pivot);
            // A clip of -1 means no mask above, so the whole target is the limit. The reference
            // must not be held across the push_back below, which can move the clips.
            const SDL_Rect& area = clip >= 0 ? clips[clip] : screen;
            const bool seen = SDL_HasIntersection(&bounds, &area);
            for (int i = 0; i < graphicCount; ++i) {
                if (!seen && !MayOverflow(graphics[i])) continue;
                Key key = batch;
                // The index counts only the entries kept and grows in walk order: a parent before
                // its children, an earlier sibling before a later one.
                key.index = index++;
                entries.push_back(Entry{key, UIDrawer::Item{graphics[i], world, size, pivot, alpha, clip}});
            }
        }
        // The clip changes only after the node's own graphic was queued, so a mask limits its
        // descendants and not itself. The clip is the upright pixel box around the node, even when
        // the node is rotated.
        if (mask) {
            SDL_Rect bounds = PixelBounds(view, world, size, pivot);
            if (clip >= 0) {
                SDL_Rect out;
                // Nested masks narrow each other. When they do not meet, the empty rectangle makes
                // the size test below end this branch.
                if (!SDL_IntersectRect(&clips[clip], &bounds, &out)) out = SDL_Rect{0, 0, 0, 0};
                bounds = out;
            }
            if (bounds.w <= 0 || bounds.h <= 0) return;  // everything below is clipped away
            // Items refer to clips by index because the vector may reallocate as deeper masks are
            // added.
            clips.push_back(bounds);
            clip = static_cast<int>(clips.size()) - 1;
        }
        for (size_t i = 0; i < rt->childCount(); ++i) {
            Transform* child = rt->GetChild(i);
            if (!child->gameObject()->activeSelf()) continue;
            // A child without a RectTransform is passed over together with everything under it.
            auto* crt = dynamic_cast<RectTransform*>(child);
            if (!crt) continue;
            Visit(crt, world, size, pivot, false, batch, batchCanvas, alpha, clip);
        }
    }
};

// The weights add up to 1, so white stays white, while pure red becomes a grey of 0.299. Alpha is
// kept.
Color Grey(const Color& c) {
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return Color(l, l, l, c.a);
}

// Rounds to whole pixels but never below one, so a sliver of 0.2 still asks for a picture 1 pixel
// wide.
int Pixels(float v) { return std::max(1, static_cast<int>(std::lround(v))); }

// Translucent rectangles of at least this many pixels are copied as pictures of their colour.
constexpr int kSolidArea = 64 * 64;

// --- radial fills ---

// Where a ray from `c` at `angle` (radians) leaves the unit square.
Vector2 RayToSquare(Vector2 c, float angle) {
    // The ray leaves through whichever side it reaches first, so the smallest distance wins. From
    // (0.5, 0.5) at angle 0 that is 0.5, giving (1, 0.5).
    const float dx = std::cos(angle), dy = std::sin(angle);
    float t = 1e9f;
    // The tolerance matters for fans centred on an edge or corner. From (0, 0) straight up, the
    // computed cosine may be a tiny negative number; dividing by it would give distance 0 and
    // collapse the point onto the centre.
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    if (t > 1e8f) t = 0;
    return Vector2(c.x + dx * t, c.y + dy * t);
}

// The filled part of the unit square for a radial fill, as a fan from its centre.
std::vector<Vector2> RadialFan(Image::FillMethod method, int origin, bool clockwise, float amount) {
    constexpr float kPi = 3.14159265358979f;
    const float deg = kPi / 180.0f;
    // Wraps any origin into 0..3 before it indexes the tables below: 5 becomes 1 and -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    Vector2 centre(0.5f, 0.5f);
    float start = 0, sweep = 0;
    if (method == Image::FillMethod::Radial360) {
        // Bottom, right, top, left.
        const float dirs[4] = {-90, 0, 90, 180};
        // Angles run counterclockwise from the right, so the bottom is -90 degrees.
        start = dirs[origin] * deg;
        sweep = 2 * kPi * amount;
    } else if (method == Image::FillMethod::Radial180) {
        // Bottom, left, top, right edges; the fan opens into the square.
        const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float inward[4] = {90, 0, -90, 180};
        centre = centres[origin];
        // The fan starts a quarter turn to one side of the inward direction. Bottom edge,
        // clockwise: 90 + 90 = 180 degrees, so it opens at the left and sweeps over the top to the
        // right.
        start = (inward[origin] + (clockwise ? 90 : -90)) * deg;
        sweep = kPi * amount;
    } else {
        // Bottom left, top left, top right, bottom right corners.
        const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float inward[4] = {45, -45, -135, 135};
        centre = corners[origin];
        // The same idea with half the spread. Bottom left corner, clockwise: 45 + 45 = 90 degrees,
        // so the fill starts along the left side and turns down towards the bottom.
        start = (inward[origin] + (clockwise ? 45 : -45)) * deg;
        sweep = kPi * 0.5f * amount;
    }
    const float dir = clockwise ? -1.0f : 1.0f;
    std::vector<Vector2> points{centre};
    // Edges are straight between corners: a point at each corner crossed, and one every 15 degrees
    // keeps the fan exact.
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / (kPi / 12))));
    for (int i = 0; i <= steps; ++i) points.push_back(RayToSquare(centre, start + dir * sweep * i / steps));
    return points;
}

}  // namespace

// Replaces the whole list, the built-in name included; a caller that still wants that name has to
// pass it too.
void UIDrawer::SetGreyMaterials(std::vector<std::string> names) { GreyMaterials() = std::move(names); }

// The match is exact, and an empty name is never grey, even if the list contains one.
bool UIDrawer::IsGreyMaterial(const std::string& name) {
    if (name.empty()) return false;
    const auto& names = GreyMaterials();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Pixels per local unit as a single number: the square root of the area scale, times the view's
// scale. A node stretched by 2 and 0.5 gives 1 before the view's scale. The absolute value keeps
// mirrored nodes positive; a node flattened to nothing gives 0.
float UIDrawer::PixelScale(const Item& item) const {
    const auto& m = item.world.m;
    return view_.scale * std::sqrt(std::fabs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
}

void UIDrawer::Draw(const ScreenView& view) {
    // Stored before the walk because the walker keeps a reference to this member, and PixelScale
    // reads it later while drawing.
    view_ = view;
    items_.clear();
    clips_.clear();
    drawn_ = 0;
    // Layout first, as the next press would see it.
    Canvas::ForceUpdateCanvases();
    std::vector<Entry> entries;
    {
        RectTransform::WalkScope walk;
        Walker walker{view_, entries, clips_, SDL_Rect{0, 0, view_.pixelWidth, view_.pixelHeight}};
        ui_detail::ForEachRoot([&](RectTransform* rt, const ui_detail::Affine& parent, Vector2 parentSize,
                                   Vector2 parentPivot, bool root, Canvas* canvas) {
            // When the walk starts below a parent it does not visit, the groups above have not
            // been multiplied in yet, so their combined alpha is looked up once here.
            const float alpha = root ? 1.0f : CanvasGroup::CombinedAlpha(rt->parent()->gameObject());
            walker.Visit(rt, parent, parentSize, parentPivot, root, Key::Of(*canvas), canvas, alpha, -1);
        });
    }
    // Stable, so entries whose keys compare equal keep their walk order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    for (const Entry& e : entries) {
        // The clip list no longer grows after the walk, so a pointer into it holds. Null lifts the
        // clip left by the previous item.
        painter_.SetClip(e.item.clip >= 0 ? &clips_[e.item.clip] : nullptr);
        DrawItem(e.item);
    }
    painter_.SetClip(nullptr);
    painter_.Flush();
}

void UIDrawer::DrawItem(const Item& item) {
    Graphic* g = item.graphic;
    // Text is handled before the common colour step because each of its runs has its own colour;
    // it gets the item's alpha separately. A text counts as drawn even when it turns out empty,
    // whereas a fully transparent graphic of another kind does not.
    if (auto* text = dynamic_cast<const Text*>(g)) {
        DrawText(item, *text, item.alpha);
        ++drawn_;
        return;
    }
    Color color = g->color() * g->tint();
    color.a *= item.alpha;
    if (color.a <= 0.0f) return;
    if (auto* image = dynamic_cast<const Image*>(g)) {
        DrawImage(item, *image, color);
    } else if (auto* raw = dynamic_cast<const RawImage*>(g)) {
        DrawRawImage(item, *raw, color);
    } else {
        // Another graphic: its rectangle in its colour.
        const float x0 = -item.pivot.x * item.size.x, y0 = -item.pivot.y * item.size.y;
        LocalQuad(item, nullptr, x0, y0, x0 + item.size.x, y0 + item.size.y, 0, 0, 0, 0, color);
    }
    ++drawn_;
}

// Draws an upright local rectangle (y up) with a part of a picture. u and v are in texture pixels
// with rows running down, so (u0, v0) belongs to the top left corner and callers pass the upper
// row first.
void UIDrawer::LocalQuad(const Item& item, const Picture* picture, float x0, float y0, float x1, float y1, float u0,
                         float v0, float u1, float v1, const Color& color) {
    // Clockwise from the top left; the uvs below must keep the same order.
    const Vector2 corners[4] = {Px(item, {x0, y1}), Px(item, {x1, y1}), Px(item, {x1, y0}), Px(item, {x0, y0})};
    Vector2 uvs[4];
    SDL_Texture* texture = nullptr;
    // Without a usable texture the uvs stay unset and the quad is drawn in plain colour. Otherwise
    // pixels become fractions: u1 = 64 on a picture 256 wide is 0.25.
    if (picture && picture->texture && picture->width > 0 && picture->height > 0) {
        texture = picture->texture;
        const float w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
        uvs[0] = {u0 / w, v0 / h};
        uvs[1] = {u1 / w, v0 / h};
        uvs[2] = {u1 / w, v1 / h};
        uvs[3] = {u0 / w, v1 / h};
    }
    painter_.Quad(texture, corners, uvs, color);
}

// Draws a fan whose first point is the centre. The points are in local units, and `r` is the full
// rectangle the picture would cover, so a partial fill shows its part of the art unstretched.
void UIDrawer::LocalFan(const Item& item, const Picture* picture, const std::vector<Vector2>& points, const Rect& r,
                        const Color& color) {
    if (points.size() < 3) return;
    const SDL_Color c = ToSdl(color);
    SDL_Texture* texture = picture && picture->texture ? picture->texture : nullptr;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size());
    for (const Vector2& p : points) {
        SDL_Vertex v;
        const Vector2 px = Px(item, p);
        v.position = SDL_FPoint{px.x, px.y};
        v.color = c;
        v.tex_coord = SDL_FPoint{0, 0};
        if (texture) {
            // The point's fraction within `r` picks the texel. Local y runs up and rows run down,
            // hence 1 - fy: a point on the top edge reads the first source row. A rectangle of
            // zero size falls back to fraction 0 instead of dividing by it.
            const float fx = r.width != 0 ? (p.x - r.x) / r.width : 0, fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
            const SDL_FRect& s = picture->source;
            v.tex_coord = SDL_FPoint{(s.x + fx * s.w) / picture->width, (s.y + (1 - fy) * s.h) / picture->height};
        }
        vertices.push_back(v);
    }
    std::vector<int> indices;
    // Each triangle joins the centre to two neighbouring rim points, so 5 points give 3 triangles:
    // (0,1,2), (0,2,3), (0,3,4).
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    painter_.Indexed(texture, vertices, indices);
}

void UIDrawer::DrawImage(const Item& item, const Image& image, const Color& shown) {
    const Rect r = image.drawnRect();
    // Grey applies twice: to the tint here and, through the flag passed on, to the picture's own
    // pixels.
    const bool grey = IsGreyMaterial(image.material());
    const Color color = grey ? Grey(shown) : shown;
    const float ps = PixelScale(item);
    const SpriteRef& sprite = image.sprite();
    const Picture* picture = nullptr;
    // Borders and tiles appear at the sprite's own size, so their picture is requested at that
    // size. A sprite 100 wide sliced across 400 units at 2 pixels per unit asks for 200 pixels,
    // not 800.
    const bool native = image.type() == Image::Type::Sliced || image.type() == Image::Type::Tiled;
    if (sprite) {
        const float w = native ? sprite->size.x : r.width, h = native ? sprite->size.y : r.height;
        picture = &pictures_.ForSprite(*sprite, Pixels(w * ps), Pixels(h * ps), grey);
        if (picture->placeholder) {
            painter_.CountPlaceholder();
            pictures_.ReportMissing(*sprite, NodePath(*image.gameObject()));
        }
    }
    const SDL_FRect src = picture ? picture->source : SDL_FRect{0, 0, 0, 0};
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    if (!sprite && pictures_.softwareTarget()) {
        // A large translucent rectangle, upright: copied as a picture of its colour.
        const auto& m = item.world.m;
        const SDL_Color c = ToSdl(color);
        const int w = Pixels(r.width * ps), h = Pixels(r.height * ps);
        // The copy can neither rotate nor mirror, so the matrix must be upright with positive
        // scales. The area test keeps small ones on the ordinary path: 50 x 80 is 4000 pixels,
        // just under the limit of 4096.
        if (c.a > 0 && c.a < 255 && m[0][1] == 0 && m[1][0] == 0 && m[0][0] > 0 && m[1][1] > 0 && w * h >= kSolidArea) {
            const Picture& solid = pictures_.Solid(w, h, c);
            if (solid.texture) {
                // White, because the picture already holds the colour and its alpha; passing the
                // colour again would apply both twice.
                LocalQuad(item, &solid, x0, y0, x1, y1, 0, 0, static_cast<float>(w), static_cast<float>(h), Color::white);
                return;
            }
        }
    }

    switch (image.type()) {
        case Image::Type::Sliced:
            if (sprite && sprite->border.any() && !picture->placeholder) {
                const SpriteBorder& b = sprite->border;
                // Edges keep their size, shrunk together when the rectangle is too small for them.
                float l = b.left, rr = b.right, bo = b.bottom, t = b.top;
                // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, leaving no
                // middle column. Only the drawn sizes shrink; the texture cuts below use the full
                // borders, so the edge art is squeezed rather than cropped.
                if (l + rr > r.width && l + rr > 0) {
                    const float k = r.width / (l + rr);
                    l *= k, rr *= k;
                }
                if (bo + t > r.height && bo + t > 0) {
                    const float k = r.height / (bo + t);
                    bo *= k, t *= k;
                }
                // Texture pixels per sprite pixel.
                const float kx = sprite->size.x > 0 ? src.w / sprite->size.x : 1;
                const float ky = sprite->size.y > 0 ? src.h / sprite->size.y : 1;
                const float xs[4] = {x0, x0 + l, x1 - rr, x1};
                const float ys[4] = {y0, y0 + bo, y1 - t, y1};
                // A sprite 50 wide whose picture is 100 wide has kx = 2, so a border of 10 cuts
                // the texture 20 pixels in.
                const float us[4] = {src.x, src.x + b.left * kx, src.x + src.w - b.right * kx, src.x + src.w};
                // Texture rows run top down.
                const float vs[4] = {src.y + src.h, src.y + src.h - b.bottom * ky, src.y + b.top * ky, src.y};
                // Composed once at the drawn size, the frame copies one picture unscaled.
                const int w = Pixels(r.width * ps), h = Pixels(r.height * ps);
                const float pxs[4] = {0, l * ps, w - rr * ps, static_cast<float>(w)};
                const float pys[4] = {0, t * ps, h - bo * ps, static_cast<float>(h)};
                // The composed picture is laid out from the top, like pys, so the bottom-up
                // texture rows are reversed to match.
                const float down[4] = {vs[3], vs[2], vs[1], vs[0]};
                // Flush has to come before the composing and Restore after it, whatever Sliced
                // returns, because both paths below go on drawing with the painter.
                painter_.Flush();
                const Picture* composed = pictures_.Sliced(sprite->key(), *picture, w, h, pxs, pys, us, down, grey);
                painter_.Restore();
                if (composed) {
                    LocalQuad(item, composed, x0, y0, x1, y1, 0, 0, static_cast<float>(w), static_cast<float>(h), color);
                    return;
                }
                // With no composed picture, the nine pieces are drawn one by one from the bottom
                // row up. Columns or rows that shrank to nothing are skipped.
                for (int j = 0; j < 3; ++j) {
                    for (int i = 0; i < 3; ++i) {
                        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                        LocalQuad(item, picture, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j], color);
                    }
                }
                return;
            }
            // Without borders, or with a placeholder picture, the image is stretched whole by the
            // last line of the method.
            break;
        case Image::Type::Tiled:
            if (sprite && sprite->size.x > 0 && sprite->size.y > 0) {
                const float tw = sprite->size.x, th = sprite->size.y;
                // A width of 250 with tiles of 100 needs 3 columns; the last is cut to 50 units
                // and shows half the tile.
                const int nx = static_cast<int>(std::ceil(r.width / tw)), ny = static_cast<int>(std::ceil(r.height / th));
                // Beyond 4096 tiles the picture is stretched once over the rectangle instead,
                // which bounds the quads a single image can cost.
                if (nx > 0 && ny > 0 && static_cast<long>(nx) * ny <= 4096) {
                    for (int j = 0; j < ny; ++j) {
                        for (int i = 0; i < nx; ++i) {
                            const float ax = x0 + i * tw, ay = y0 + j * th;
                            const float bx = std::min(x1, ax + tw), by = std::min(y1, ay + th);
                            const float fu = (bx - ax) / tw, fv = (by - ay) / th;
                            // A cut tile shows the sprite's left and bottom part.
                            LocalQuad(item, picture, ax, ay, bx, by, src.x, src.y + src.h * (1 - fv), src.x + src.w * fu,
                                      src.y + src.h, color);
                        }
                    }
                    return;
                }
            }
            break;
        case Image::Type::Filled: {
            const float amount = image.fillAmount();
            if (amount <= 0.0f) return;
            const int origin = image.fillOrigin();
            if (image.fillMethod() == Image::FillMethod::Horizontal) {
                // Rectangle and source are cut by the same fraction, so the art is revealed rather
                // than squeezed: 0.25 of a width of 200 draws 50 units with a quarter of the
                // source columns. Origin 1 fills from the right, any other from the left.
                const float w = r.width * amount, cut = src.w * amount;
                if (origin == 1) {
                    LocalQuad(item, picture, x1 - w, y0, x1, y1, src.x + src.w - cut, src.y, src.x + src.w, src.y + src.h, color);
                } else {
                    LocalQuad(item, picture, x0, y0, x0 + w, y1, src.x, src.y, src.x + cut, src.y + src.h, color);
                }
                return;
            }
            if (image.fillMethod() == Image::FillMethod::Vertical) {
                // Origin 1 fills from the top and so takes the first source rows; any other fills
                // from the bottom and takes the last ones.
                const float h = r.height * amount, cut = src.h * amount;
                if (origin == 1) {
                    LocalQuad(item, picture, x0, y1 - h, x1, y1, src.x, src.y, src.x + src.w, src.y + cut, color);
                } else {
                    LocalQuad(item, picture, x0, y0, x1, y0 + h, src.x, src.y + src.h - cut, src.x + src.w, src.y + src.h, color);
                }
                return;
            }
            // A full radial fill needs no fan and falls through to the plain quad.
            if (amount < 1.0f) {
                std::vector<Vector2> fan = RadialFan(image.fillMethod(), origin, image.fillClockwise(), amount);
                // The fan comes in unit-square coordinates and is stretched onto the drawn
                // rectangle.
                for (Vector2& p : fan) p = Vector2(x0 + p.x * r.width, y0 + p.y * r.height);
                LocalFan(item, picture, fan, r, color);
                return;
            }
            break;
        }
        case Image::Type::Simple: break;
    }
    LocalQuad(item, picture, x0, y0, x1, y1, src.x, src.y, src.x + src.w, src.y + src.h, color);
}

void UIDrawer::DrawRawImage(const Item& item, const RawImage& raw, const Color& shown) {
    const float x0 = -item.pivot.x * item.size.x, y0 = -item.pivot.y * item.size.y;
    const float x1 = x0 + item.size.x, y1 = y0 + item.size.y;
    const bool grey = IsGreyMaterial(raw.material());
    const Color color = grey ? Grey(shown) : shown;
    // With neither a named nor a runtime texture, the rectangle is filled with the colour alone.
    // When both are set, the runtime texture wins below.
    if (raw.texture().empty() && !raw.runtimeTexture()) {
        LocalQuad(item, nullptr, x0, y0, x1, y1, 0, 0, 0, 0, color);
        return;
    }
    const float ps = PixelScale(item);
    const int pw = Pixels(item.size.x * ps), ph = Pixels(item.size.y * ps);
    const Picture& picture = raw.runtimeTexture() ? pictures_.ForTexture(*raw.runtimeTexture(), pw, ph, grey)
                                                  : pictures_.ForTexture(raw.texture(), pw, ph, grey);
    const SDL_FRect& s = picture.source;
    // A uvRect of y 0.5 and height 0.5 is the upper half: the rows then run from s.y to s.y + 0.5
    // * s.h.
    const Rect& uv = raw.uvRect();
    // uv runs from the bottom left; texture rows from the top.
    LocalQuad(item, &picture, x0, y0, x1, y1, s.x + uv.x * s.w, s.y + (1 - uv.y - uv.height) * s.h,
              s.x + (uv.x + uv.width) * s.w, s.y + (1 - uv.y) * s.h, color);
}

namespace {

// One UTF-8 code point at `i`; a broken byte counts as one character.
uint32_t DecodeAt(std::string_view s, size_t& i) {
    // `i` moves forward by at least one byte on every path, so callers' loops end even on
    // malformed text. It must be inside the string on entry.
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow; -1 marks a byte that cannot start a character. E4
    // BD A0 has two more and decodes to 0x4F60.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra <= 0) {
        ++i;
        return c;
    }
    uint32_t cp = extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
    for (int k = 1; k <= extra; ++k) {
        // A sequence that is cut short or broken consumes only its first byte, so the bytes after
        // it are read again as characters of their own.
        if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    }
    i += extra + 1;
    return cp;
}

// Characters a line may break after on their own (CJK scripts have no spaces).
bool BreaksAlone(uint32_t cp) { return cp >= 0x2E80; }

// A piece that wrapping keeps together. Its text is a view into the run's string, so the runs must
// outlive the tokens.
struct Token {
    int run;
    std::string_view text;
    enum Kind { Word, Space, Newline } kind;
};

// Neighbouring tokens of one run on one line, joined. It owns its text because the tokens are
// appended to each other.
struct Segment {
    int run;
    std::string text;
};

struct Line {
    std::vector<Segment> segments;
    int width = 0;
    int height = 0;
};

}  // namespace

void UIDrawer::DrawText(const Item& item, const Text& text, float alpha) {
    if (text.text().empty()) return;
    const float ps = PixelScale(item);
    // Positions are divided by this scale further down, so a flattened node must stop here.
    if (ps <= 0) return;
    const std::vector<TextRun> runs = text.runs();
    const bool bold = text.fontStyle() == FontStyle::Bold || text.fontStyle() == FontStyle::BoldAndItalic;
    const bool italic = text.fontStyle() == FontStyle::Italic || text.fontStyle() == FontStyle::BoldAndItalic;
    // A run without a size of its own takes the text's font size.
    auto runPixels = [&](const TextRun& run) { return Pixels((run.size > 0 ? run.size : text.fontSize()) * ps); };

    std::vector<Token> tokens;
    // Tokens do not cross runs, so a word styled in two runs becomes two tokens and a line may
    // break between them.
    for (size_t r = 0; r < runs.size(); ++r) {
        std::string_view s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            const size_t start = i;
            const uint32_t cp = DecodeAt(s, i);
            if (cp == '\n') {
                tokens.push_back(Token{static_cast<int>(r), s.substr(start, i - start), Token::Newline});
            } else if (cp == ' ' || cp == '\t') {
                tokens.push_back(Token{static_cast<int>(r), s.substr(start, i - start), Token::Space});
            } else if (BreaksAlone(cp)) {
                tokens.push_back(Token{static_cast<int>(r), s.substr(start, i - start), Token::Word});
            } else {
                size_t end = i;
                while (end < s.size()) {
                    size_t next = end;
                    const uint32_t c = DecodeAt(s, next);
                    if (c == '\n' || c == ' ' || c == '\t' || BreaksAlone(c)) break;
                    end = next;
                }
                i = end;
                tokens.push_back(Token{static_cast<int>(r), s.substr(start, end - start), Token::Word});
            }
        }
    }

    const float maxWidth = item.size.x * ps;
    const bool wrap = text.horizontalOverflow() == HorizontalWrapMode::Wrap;
    std::vector<Line> lines(1);
    // Appends to the last segment while the run stays the same, so each stretch of one style is
    // later measured and rendered as one piece.
    auto add = [&](const Token& t, int width) {
        Line& line = lines.back();
        if (!line.segments.empty() && line.segments.back().run == t.run) {
            line.segments.back().text += t.text;
        } else {
            line.segments.push_back(Segment{t.run, std::string(t.text)});
        }
        line.width += width;
    };
    for (const Token& t : tokens) {
        const TextRun& run = runs[t.run];
        const bool b = bold || run.bold, it = italic || run.italic;
        // The new line is opened even if nothing follows, so consecutive newlines leave empty
        // lines that still take up height.
        if (t.kind == Token::Newline) {
            lines.emplace_back();
            continue;
        }
        const int w = fonts_.Measure(t.text, runPixels(run), b, it);
        // With a limit of 100 pixels and 80 used, a word of 30 moves to the next line. A word too
        // wide for any line stays whole on its own, as an empty line accepts whatever comes. The
        // half pixel absorbs rounding.
        if (wrap && lines.back().width > 0 && lines.back().width + w > maxWidth + 0.5f) {
            if (t.kind == Token::Space) continue;  // a wrapped line does not start with a space
            lines.emplace_back();
        }
        add(t, w);
    }
    // Heights, and widths again as whole pieces (kerning across tokens).
    float total = 0;
    for (Line& line : lines) {
        int skip = 0, width = 0;
        for (const Segment& s : line.segments) {
            const TextRun& run = runs[s.run];
            // The tallest run on the line sets its height.
            skip = std::max(skip, fonts_.LineSkip(runPixels(run)));
            width += fonts_.Measure(s.text, runPixels(run), bold || run.bold, italic || run.italic);
        }
        // An empty line has no run to measure, so it takes the text's own font size.
        if (line.segments.empty()) skip = fonts_.LineSkip(Pixels(text.fontSize() * ps));
        line.width = width;
        line.height = static_cast<int>(std::lround(skip * text.lineSpacing()));
        total += line.height;
    }
    const float boxHeight = item.size.y * ps;
    if (text.verticalOverflow() == VerticalWrapMode::Truncate) {
        // Lines that do not fit are left out (the first one always shows).
        float used = 0;
        size_t keep = 0;
        // Three lines of 20 in a box of 50 keep two, since the third would end at 60. The total is
        // then reduced to the kept lines, so alignment works on what is shown.
        for (; keep < lines.size(); ++keep) {
            if (keep > 0 && used + lines[keep].height > boxHeight + 0.5f) break;
            used += lines[keep].height;
        }
        lines.resize(keep);
        total = used;
    }
    // The alignment value counts row by row, three columns each: 5 is column 2, row 1, which is
    // right aligned in the middle.
    const int anchor = static_cast<int>(text.alignment());
    const int column = anchor % 3, row = anchor / 3;
    // y is in pixels down from the top edge. Text taller than its box gets a negative start when
    // centred and spills equally at both ends.
    float y = row == 0 ? 0 : row == 1 ? (boxHeight - total) * 0.5f : boxHeight - total;
    const float left = -item.pivot.x * item.size.x, top = -item.pivot.y * item.size.y + item.size.y;
    for (const Line& line : lines) {
        float x = column == 0 ? 0 : column == 1 ? (maxWidth - line.width) * 0.5f : maxWidth - line.width;
        for (const Segment& s : line.segments) {
            const TextRun& run = runs[s.run];
            const Fonts::Piece* piece = fonts_.Render(s.text, runPixels(run), bold || run.bold, italic || run.italic);
            if (!piece) continue;
            Color c = run.color * text.tint();
            c.a *= alpha;
            // Pieces of different height are centred within the line.
            const float py = y + (line.height - piece->height) * 0.5f;
            Picture picture;
            picture.texture = piece->texture;
            picture.width = piece->width;
            picture.height = piece->height;
            // Layout was done in pixels, but LocalQuad expects local units with y up, hence the
            // division by ps and the subtraction from the top.
            LocalQuad(item, &picture, left + x / ps, top - (py + piece->height) / ps, left + (x + piece->width) / ps,
                      top - py / ps, 0, 0, static_cast<float>(piece->width), static_cast<float>(piece->height), c);
            x += piece->width;
        }
        y += line.height;
    }
}

}  // namespace engine::render
