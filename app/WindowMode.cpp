#include "app/WindowMode.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "app/GameSession.h"
#include "app/Interrupt.h"
#include "app/StartFailureScreen.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace app {

namespace {
// A frame that took longer (a stall, a debugger) counts as this long, so the game does not leap.
constexpr double kLongestFrame = 0.25;

// Runs the window's frames (its events, a frame of the engine, the picture) until `done` says so,
// the player closes the window or a signal asks the game to stop.
template <class Done>
void Play(engine::render::Window& window, Done done) {
    double last = engine::Clock::Monotonic();
    while (!done() && !Interrupted()) {
        if (!window.PumpEvents()) break;
        const double now = engine::Clock::Monotonic();
        engine::Application::Frame(std::clamp(now - last, 0.0, kLongestFrame));
        last = now;
        window.Present();
    }
}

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
        // A player who started the game from a menu has no terminal to read: the window says it too,
        // until the player has read it.
        std::cerr << "park: " << e.what() << "\n" << std::flush;
        {
            StartFailureScreen screen(e.what());
            Play(*window, [&] { return screen.done(); });
        }
        return GameSession::StartError::kExitStatus;
    }
    Play(*window, [] { return engine::Application::isQuitting(); });
    if (Interrupted()) std::cerr << "park: interrupted; saving and quitting\n";
    // A failed final save is a failure (GameSession::Quit has said so).
    return session.Quit() ? 0 : 1;
}

}  // namespace app
