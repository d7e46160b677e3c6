#pragma once
// The engine's one drawing interface. A renderer draws a frame of what the game shows (the world
// through its camera, then the UI over it) onto a target, and reads the frame back as RGBA pixels or
// a PNG file. The target is a window's SDL renderer, or an off-screen surface drawn by SDL's
// software renderer, which needs no display: headless scripts and tests draw the same pixels on
// every machine. Game code never calls it; the executable drives it once a frame.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/math/Color.h"
#include "engine/render/ScreenView.h"

namespace engine::render {

class Painter;
class Pictures;
class Fonts;
class UIDrawer;
class WorldDrawer;

// A frame's pixels, rows from the top, four bytes a pixel (R, G, B, A).
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return rgba.empty(); }
    // The pixel at x, y (from the top left); transparent black outside.
    uint32_t At(int x, int y) const;  // 0xRRGGBBAA
};

class Renderer {
public:
    // The size of the window and of headless frames, in pixels (settings render.width, render.height).
    static int DefaultWidth();
    static int DefaultHeight();

    // An off-screen target of width x height pixels. Null (and `error` says why) when SDL cannot make one.
    static std::unique_ptr<Renderer> Offscreen(int width, int height, std::string* error = nullptr);
    // Draws onto an SDL renderer that the caller owns (a window's) and keeps alive longer than this.
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws a frame of what the game shows now. Does not present it.
    void DrawFrame();
    // How UI units sit on the target's pixels for the canvas's present screen size.
    ScreenView view() const;
    int width() const;
    int height() const;

    // The target's pixels as last drawn.
    FramePixels Capture();
    // Writes the target's pixels as a PNG file; false with `error` set when it cannot.
    bool SavePng(const std::filesystem::path& file, std::string* error = nullptr);

    // Colour behind everything.
    static constexpr Color kBackground{0.30f, 0.55f, 0.30f, 1.0f};

    Painter& painter() { return *painter_; }
    Pictures& pictures() { return *pictures_; }
    Fonts& fonts() { return *fonts_; }
    UIDrawer& ui() { return *ui_; }
    WorldDrawer& world() { return *world_; }

    // The renderer whose frames the player sees (the window's), or null: photo mode and the
    // script's screenshots use it when there is one.
    static Renderer* Main();
    static void SetMain(Renderer* renderer);

private:
    SDL_Surface* surface_ = nullptr;   // the off-screen target, owned
    SDL_Renderer* renderer_ = nullptr;  // owned when off-screen
    bool ownsRenderer_ = false;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<Pictures> pictures_;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<UIDrawer> ui_;
    std::unique_ptr<WorldDrawer> world_;
};

}  // namespace engine::render
