/*
 * Answers which size the game renders at: the device size from the settings until SetResolution
 * stores another. After SetResolution(540, 960), width() is 540 while deviceWidth() still follows
 * the setting.
 */
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/services/Settings.h"

namespace engine {
namespace {

Setting<int> kDeviceWidth{"screen.width", 1080, "Width of the simulated phone's display, in pixels"};
Setting<int> kDeviceHeight{"screen.height", 1920, "Height of the simulated phone's display, in pixels"};

struct State {
    bool set = false;
    int width = 0;
    int height = 0;
    bool fullScreen = true;
};

State& state() {
    static State s;
    // The static registers the hook once, on first use. Assigning a fresh State clears set, so the
    // device size applies again after a reset.
    static const int hook = Application::AddResetHook([] { state() = State{}; });
    (void)hook;
    return s;
}

}  // namespace

int Screen::deviceWidth() { return std::max(1, kDeviceWidth.Get()); }
int Screen::deviceHeight() { return std::max(1, kDeviceHeight.Get()); }

int Screen::width() { return state().set ? state().width : deviceWidth(); }
int Screen::height() { return state().set ? state().height : deviceHeight(); }
bool Screen::fullScreen() { return state().fullScreen; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    State& s = state();
    s.set = true;
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    s.fullScreen = fullScreen;
}

}  // namespace engine
