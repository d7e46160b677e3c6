#pragma once
// The drawing calls every drawing place shares, over one SDL 2D renderer: coloured and textured
// triangles in pixels (origin top left), batched by texture and clip until something changes, and a
// stack of clip rectangles. Axis-aligned quads go through the same geometry call: the software
// renderer turns such pairs of triangles into plain fills and copies itself.
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine::render {

// Colour bytes with the channels clamped.
SDL_Color ToSdl(const Color& color);

class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    // The target's size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // Reads the target's size again (after a resize) and forgets the clips.
    void BeginFrame();
    void Clear(const Color& color);
    // Sends what is batched to the renderer.
    void Flush();

    // Clipping: each rectangle is intersected with the one below it.
    void PushClip(const SDL_Rect& rect);
    void PopClip();
    // Sets the clip and blending again after someone else drew on the renderer (the target was
    // switched to compose a picture).
    void Restore();
    // Replaces every clip by one rectangle (null: none).
    void SetClip(const SDL_Rect* rect);
    // Whether everything is clipped away.
    bool clippedOut() const;
    const SDL_Rect* currentClip() const { return clips_.empty() ? nullptr : &clips_.back(); }

    // A quad of four corners (in order around it), with texture coordinates for each; no texture
    // draws the colour alone.
    void Quad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], const Color& color);
    // Triangles, three vertices each, or indexed.
    void Triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count);
    void Indexed(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

    // Draw calls sent to the renderer since BeginFrame (batches, not quads).
    int drawCalls() const { return drawCalls_; }
    // Placeholders (pictures that could not be found) drawn since BeginFrame, as the drawing places
    // count them.
    void CountPlaceholder() { ++placeholders_; }
    int placeholders() const { return placeholders_; }

private:
    // Starts a new batch when the texture, or for colour alone whether it is opaque, changes.
    void Use(SDL_Texture* texture, bool opaque);
    void ApplyClip();

    SDL_Renderer* renderer_;
    int width_ = 0;
    int height_ = 0;
    std::vector<SDL_Rect> clips_;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchOpaque_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
    int placeholders_ = 0;
};

}  // namespace engine::render
