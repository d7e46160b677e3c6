#pragma once
// The game's window: SDL2 with its 2D renderer, presenting with vsync at 60 frames a second. It turns
// the window's events into the engine's input (mouse buttons and movement, touches, the wheel, keys
// with Escape as the phone's back key, typed text) in UI units, and a resize into the canvas's
// screen size (the portrait reference of 1080 x 1920 kept whole), so that a click lands on what is
// drawn under it.
#include <map>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine::render {

class Window {
public:
    // Whether a display can be reached: DISPLAY or WAYLAND_DISPLAY is set.
    static bool DisplayAvailable();

    // Opens a window of width x height pixels; null (with `error`) when there is no display or SDL
    // cannot open one.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands the waiting events to the engine's input; false once the player closed the window.
    bool PumpEvents();
    // Draws the frame and shows it (waits for the display's refresh with vsync, else paces itself
    // to 60 frames a second).
    void Present();

    Renderer& renderer() { return *renderer_; }
    SDL_Window* sdl() const { return window_; }
    // Pixels of the drawing area (more than the window's size on a high-density display).
    int pixelWidth() const;
    int pixelHeight() const;
    // A point of the window (in its own coordinates, origin top left) in UI units.
    Vector2 ToUnits(float windowX, float windowY) const;
    // Follows the window's present size: the canvas's screen size, and the render size when the
    // window's size changed (at the fraction of the canvas the game last chose for it).
    void FitCanvas();

    // The engine's key for an SDL key; KeyCode::None for keys the game does not know.
    static KeyCode KeyFor(SDL_Keycode key);

    // Handles one event as PumpEvents does; false for a request to close. For tests.
    bool Handle(const SDL_Event& event);

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool vsync_ = false;
    uint64_t lastPresent_ = 0;
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
    Vector2 fittedUnits_;
    int renderWidth_ = 0;  // the render size the last fit set
    int renderHeight_ = 0;
    double renderScaleX_ = 1;  // the render size over the canvas's
    double renderScaleY_ = 1;
    std::map<SDL_FingerID, int> fingers_;  // SDL's finger ids to small engine finger ids
};

}  // namespace engine::render
