#include "engine/render/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/render/ScreenView.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"

namespace engine::render {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

bool Window::DisplayAvailable() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<Window> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!DisplayAvailable()) return fail("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    // Touches arrive as touches, not as a mouse as well; the mouse is not a touch either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Ctrl-C and SIGTERM are the game's to handle (it saves first): SDL leaves the signals alone.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(std::string("cannot start the display: ") + SDL_GetError());
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->sdlRenderer_) {
        // A display without acceleration (a virtual one) still has the software renderer.
        w->sdlRenderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->sdlRenderer_) return fail(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->sdlRenderer_, &info);
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    w->renderer_ = std::make_unique<Renderer>(w->sdlRenderer_);
    Renderer::SetMain(w->renderer_.get());
    SDL_StartTextInput();
    w->FitCanvas();
    Log::Info(std::string("window: ") + std::to_string(w->pixelWidth()) + "x" + std::to_string(w->pixelHeight()) +
              " pixels, " + (info.name ? info.name : "?") + " renderer" + (w->vsync_ ? ", vsync" : ""));
    return w;
}

Window::~Window() {
    renderer_.reset();  // its textures go before their renderer
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

int Window::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    return h;
}

Vector2 Window::ToUnits(float windowX, float windowY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Window coordinates to drawing pixels (they differ on a high-density display).
    const float px = windowX * pixelWidth() / std::max(1, ww), py = windowY * pixelHeight() / std::max(1, wh);
    return renderer_->view().ToUnits(Vector2(px, py));
}

void Window::FitCanvas() {
    const int w = pixelWidth(), h = pixelHeight();
    if (w <= 0 || h <= 0) return;
    const Vector2 units = CanvasUnitsFor(w, h);
    if (units.x != Canvas::screenSize().x || units.y != Canvas::screenSize().y) Canvas::SetScreenSize(units);
    if (w == fittedWidth_ && h == fittedHeight_) return;
    // The camera sees the window's shape: its render size is the canvas's (the device's pixels at
    // the reference size), times the fraction the game chose (a lower quality grade renders fewer
    // pixels). A render size set since the last fit is that fraction of the canvas it was set for,
    // so a resize keeps the grade. Only on a change of the window, so a render size the game chose
    // stays.
    if (fittedWidth_ > 0 && (Screen::width() != renderWidth_ || Screen::height() != renderHeight_)) {
        renderScaleX_ = Screen::width() / static_cast<double>(fittedUnits_.x);
        renderScaleY_ = Screen::height() / static_cast<double>(fittedUnits_.y);
    }
    fittedWidth_ = w;
    fittedHeight_ = h;
    fittedUnits_ = units;
    renderWidth_ = std::max(1, static_cast<int>(std::lround(units.x * renderScaleX_)));
    renderHeight_ = std::max(1, static_cast<int>(std::lround(units.y * renderScaleY_)));
    if (renderWidth_ != Screen::width() || renderHeight_ != Screen::height())
        Screen::SetResolution(renderWidth_, renderHeight_, Screen::fullScreen());
}

KeyCode Window::KeyFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back key
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_MENU:
        case SDLK_APPLICATION: return KeyCode::Menu;
        default: return KeyCode::None;
    }
}

bool Window::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: FitCanvas(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: Application::Focus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Application::Focus(false); break;
                // Minimised, the game is in the background as a phone would put it.
                case SDL_WINDOWEVENT_MINIMIZED: Application::Pause(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (Application::isPaused()) Application::Pause(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE: return false;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                               : e.button.button == SDL_BUTTON_RIGHT ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            if (button < 0) break;
            Input::InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                                     ToUnits(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::InjectMouseMove(ToUnits(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::InjectMouseWheel(Vector2(e.wheel.preciseX * flip, e.wheel.preciseY * flip));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            const Vector2 at = ToUnits(e.tfinger.x * ww, e.tfinger.y * wh);
            if (e.type == SDL_FINGERDOWN) {
                // The lowest finger id that is free, as a phone numbers its fingers.
                int id = 0;
                for (bool taken = true; taken;) {
                    taken = false;
                    for (const auto& [sdlId, fingerId] : fingers_) taken = taken || fingerId == id;
                    if (taken) ++id;
                }
                fingers_[e.tfinger.fingerId] = id;
                Input::InjectTouch(id, TouchPhase::Began, at);
                break;
            }
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) break;
            Input::InjectTouch(it->second, e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, at);
            if (e.type == SDL_FINGERUP) fingers_.erase(it);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const KeyCode key = KeyFor(e.key.keysym.sym);
            if (key != KeyCode::None) Input::InjectKey(key, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT: Input::InjectText(e.text.text); break;
        default: break;
    }
    return true;
}

bool Window::PumpEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) open = Handle(e) && open;
    return open;
}

void Window::Present() {
    FitCanvas();  // a scene that set its own screen size is brought back to the window's
    renderer_->DrawFrame();
    SDL_RenderPresent(sdlRenderer_);
    // Without vsync (a virtual display), keep to 60 frames a second all the same.
    const uint64_t now = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    if (!vsync_ && lastPresent_ != 0) {
        const double spent = (now - lastPresent_) / freq;
        if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
    }
    lastPresent_ = SDL_GetPerformanceCounter();
}

}  // namespace engine::render
