/*
 * Gathers triangles into shared vertex and index lists and hands them to SDL in as few draw calls
 * as their order allows. A batch ends when the texture, the opaqueness or the clip changes, since
 * one call can have only one of each. The caller has to Flush after the last shape, because
 * BeginFrame discards whatever is still gathered.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

SDL_Color ToSdl(const Color& c) {
    auto byte = [](float v) {
        // Written as a negation so that NaN also gives 0. In between, values are rounded: 0.5
        // becomes 128.
        if (!(v > 0)) return static_cast<Uint8>(0);
        if (v >= 1) return static_cast<Uint8>(255);
        return static_cast<Uint8>(std::lround(v * 255.0f));
    };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    BeginFrame();
}

Painter::~Painter() = default;

void Painter::BeginFrame() {
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    drawCalls_ = 0;
    placeholders_ = 0;
}

void Painter::Clear(const Color& color) {
    // Shapes gathered earlier are drawn first, so that the clear covers them.
    Flush();
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    ApplyClip();
}

void Painter::Flush() {
    if (indices_.empty()) return;
    // Opaque colour needs no blending: the software renderer fills it far faster.
    if (!batchTexture_) SDL_SetRenderDrawBlendMode(renderer_, batchOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // For a textured batch SDL uses the texture's own blend mode, so the renderer's mode matters
    // only without a texture.
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

void Painter::PushClip(const SDL_Rect& rect) {
    // The gathered shapes belong to the old clip and must be drawn before it changes.
    Flush();
    SDL_Rect clip = rect;
    if (!clips_.empty()) {
        SDL_Rect out;
        // Nested clips only shrink: 0,0,100,100 with 50,50,100,100 inside leaves 50,50,50,50.
        // Without overlap the clip has no area, and clippedOut makes the drawing methods return
        // early.
        if (!SDL_IntersectRect(&clips_.back(), &rect, &out)) out = SDL_Rect{0, 0, 0, 0};
        clip = out;
    }
    clips_.push_back(clip);
    ApplyClip();
}

void Painter::PopClip() {
    if (clips_.empty()) return;
    Flush();
    clips_.pop_back();
    ApplyClip();
}

void Painter::SetClip(const SDL_Rect* rect) {
    const SDL_Rect* now = currentClip();
    // Setting the same clip again keeps the batch going.
    if ((!now && !rect) || (now && rect && SDL_RectEquals(now, rect))) return;
    Flush();
    // This replaces the whole stack, so earlier pushed clips cannot be popped back.
    clips_.clear();
    if (rect) clips_.push_back(*rect);
    ApplyClip();
}

void Painter::Restore() {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ApplyClip();
}

bool Painter::clippedOut() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

void Painter::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (clippedOut()) {
        // An empty clip rectangle would mean no clipping to SDL: clip to a pixel outside instead.
        const SDL_Rect outside{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &outside);
    } else {
        SDL_RenderSetClipRect(renderer_, &clips_.back());
    }
}

void Painter::Use(SDL_Texture* texture, bool opaque) {
    // A texture may have transparent pixels whatever the vertex colours are, so textured batches
    // never count as opaque.
    opaque = opaque && !texture;
    if (texture != batchTexture_ || opaque != batchOpaque_) {
        // Flush reads the batch's texture and opaqueness, so it has to run before they are
        // replaced.
        Flush();
        batchTexture_ = texture;
        batchOpaque_ = opaque;
    }
}

void Painter::Quad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], const Color& color) {
    if (clippedOut()) return;
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    Use(texture, c.a == 255);
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back(SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, c, SDL_FPoint{uvs[i].x, uvs[i].y}});
    }
    // Corners must go round the quad, as both triangles share the edge from 0 to 2. With four
    // vertices already gathered, the indices are 4 5 6 and 4 6 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Painter::Triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count) {
    if (clippedOut() || count < 3) return;
    // A single translucent vertex is enough to make the shape blended.
    Use(texture, std::all_of(vertices, vertices + count, [](const SDL_Vertex& v) { return v.color.a == 255; }));
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    // One or two vertices left over form no triangle: 7 vertices give two.
    for (int i = 0; i + 2 < count; i += 3) {
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
        indices_.push_back(base + i + 2);
    }
}

void Painter::Indexed(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    if (clippedOut() || indices.empty()) return;
    Use(texture, std::all_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 255; }));
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // The caller's indices count from its own first vertex, so they are shifted past those already
    // gathered.
    for (int i : indices) indices_.push_back(base + i);
}

}  // namespace engine::render
