#include "app/WindowMode.h"

#include <algorithm>
#include <iostream>
#include <string>

#include <SDL.h>

#include "app/GameSession.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace app {

namespace {
// A frame that took longer (a stall, a debugger) counts as this long, so the game does not leap.
constexpr double kLongestFrame = 0.25;
}  // namespace

int RunWindow() {
    if (!engine::render::Window::DisplayAvailable()) {
        std::cerr << "park: no display (DISPLAY and WAYLAND_DISPLAY are not set); "
                     "run park --headless to play in the console\n";
        return 1;
    }
    std::string error;
    auto window = engine::render::Window::Open("Park", engine::render::Renderer::DefaultWidth(),
                                               engine::render::Renderer::DefaultHeight(), &error);
    if (!window) {
        std::cerr << "park: " << error << "; run park --headless to play in the console\n";
        return 1;
    }
    GameSession session(GameSession::Mode::Play);
    try {
        session.Boot();
    } catch (const GameSession::StartError& e) {
        // A player who started the game from a menu has no terminal to read: say it in a box too.
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Park", e.what(), nullptr) != 0)
            std::cerr << "park: cannot show a message box: " << SDL_GetError() << "\n";
        throw;
    }
    double last = engine::Clock::Monotonic();
    while (!engine::Application::isQuitting()) {
        if (!window->PumpEvents()) break;
        const double now = engine::Clock::Monotonic();
        engine::Application::Frame(std::clamp(now - last, 0.0, kLongestFrame));
        last = now;
        window->Present();
    }
    // A failed final save is a failure (GameSession::Quit has said so).
    return session.Quit() ? 0 : 1;
}

}  // namespace app
