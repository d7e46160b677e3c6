/*
 * Ties the drawing parts to one SDL renderer, either handed in or made here over an off-screen
 * surface, and reads finished frames back as pixels or a PNG file. A frame runs through the shared
 * painter, first the world and then the UI, and is flushed before the font and picture caches
 * close their frame. Capture and SavePng read whatever the target holds at that moment, so they
 * belong after DrawFrame. The main renderer is a plain pointer that is not owned.
 */
#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include "engine/render/Fonts.h"
#include "engine/render/Painter.h"
#include "engine/render/Pictures.h"
#include "engine/render/UIDrawer.h"
#include "engine/render/WorldDrawer.h"
#include "engine/services/Settings.h"
#include "engine/ui/Canvas.h"

namespace engine::render {

namespace {

Setting<int> kWidth{"render.width", 540, "Width of the window and of headless screenshots, in pixels"};
Setting<int> kHeight{"render.height", 960, "Height of the window and of headless screenshots, in pixels"};

// A frame larger than this is refused: a mistyped setting must not ask for gigabytes.
constexpr int kMaxSide = 8192;

// Returns a reference to the static pointer, so the same function serves to read and to set it.
Renderer*& MainRenderer() {
    static Renderer* main = nullptr;
    return main;
}

// Out-of-range values fall back instead of being clamped: with a fallback of 540, both 0 and 9000
// give 540.
int Side(int value, int fallback) { return value >= 1 && value <= kMaxSide ? value : fallback; }

}  // namespace

// Packs a pixel as 0xRRGGBBAA, so opaque red is 0xFF0000FF. Points outside the frame give 0, the
// same as a fully transparent black pixel.
uint32_t FramePixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

int Renderer::DefaultWidth() { return Side(kWidth.Get(), 540); }
int Renderer::DefaultHeight() { return Side(kHeight.Get(), 960); }

// Returns null on failure and fills `error` when it is given.
std::unique_ptr<Renderer> Renderer::Offscreen(int width, int height, std::string* error) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        if (error) *error = "a frame of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is out of range";
        return nullptr;
    }
    // ARGB: the pixel layout the software renderer's fast fills and blends are written for.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        if (error) *error = std::string("cannot make an off-screen target: ") + SDL_GetError();
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    auto renderer = std::make_unique<Renderer>(sdl);
    // From here the object owns both the surface and the SDL renderer. The constructor alone takes
    // no ownership, so a renderer handed in from outside is left for its owner to destroy.
    renderer->surface_ = surface;
    renderer->ownsRenderer_ = true;
    return renderer;
}

Renderer::Renderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      fonts_(std::make_unique<Fonts>(renderer)),
      pictures_(std::make_unique<Pictures>(renderer)),
      painter_(std::make_unique<Painter>(renderer)),
      ui_(std::make_unique<UIDrawer>(*painter_, *pictures_, *fonts_)),
      world_(std::make_unique<WorldDrawer>(*painter_, *pictures_)) {}

Renderer::~Renderer() {
    // Unregisters itself, so Main() does not return a destroyed object.
    if (MainRenderer() == this) MainRenderer() = nullptr;
    // Textures go before their renderer.
    ui_.reset();
    world_.reset();
    painter_.reset();
    pictures_.reset();
    fonts_.reset();
    // The software renderer draws into the surface, so it has to go before the surface is freed.
    if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int Renderer::width() const { return painter_->width(); }
int Renderer::height() const { return painter_->height(); }

ScreenView Renderer::view() const { return ScreenView::Fit(painter_->width(), painter_->height(), Canvas::screenSize()); }

void Renderer::DrawFrame() {
    // Comes first because it reads the target's size again, and view() is computed from that size.
    painter_->BeginFrame();
    const ScreenView v = view();
    world_->Draw(v, kBackground);
    ui_->Draw(v);
    // Must precede the EndFrame calls: the picture cache may destroy old textures there, which the
    // batch could still refer to.
    painter_->Flush();
    fonts_->EndFrame();
    pictures_->EndFrame();
}

// Sends waiting triangles first, as they would be missing from the picture otherwise. An empty
// frame is the sign of failure.
FramePixels Renderer::Capture() {
    FramePixels frame;
    painter_->Flush();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) return frame;
    frame.width = w;
    frame.height = h;
    // Four bytes per pixel without row padding, matching the pitch of w * 4 below: 540x960 takes
    // 2,073,600 bytes.
    frame.rgba.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame.rgba.data(), w * 4) != 0) {
        frame = FramePixels{};
    }
    return frame;
}

bool Renderer::SavePng(const std::filesystem::path& file, std::string* error) {
    FramePixels frame = Capture();
    if (frame.empty()) {
        if (error) *error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    // The surface borrows the frame's pixels without copying, so `frame` has to live until the
    // surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(frame.rgba.data(), frame.width, frame.height, 32,
                                                              frame.width * 4, SDL_PIXELFORMAT_RGBA32);
    // Written beside the file and moved over it, so a failed write leaves no half picture.
    std::filesystem::path partial = file;
    partial += ".partial";
    const bool ok = surface && IMG_SavePNG(surface, partial.c_str()) == 0;
    if (surface) SDL_FreeSurface(surface);
    std::error_code ec;
    if (ok) std::filesystem::rename(partial, file, ec);
    if (!ok || ec) {
        // The message is built before the clean-up, because remove() overwrites `ec`.
        if (error) *error = "cannot write \"" + file.string() + "\": " + (ok ? ec.message() : std::string(IMG_GetError()));
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

Renderer* Renderer::Main() { return MainRenderer(); }
// Stores the pointer without taking ownership; null clears it.
void Renderer::SetMain(Renderer* renderer) { MainRenderer() = renderer; }

}  // namespace engine::render
