#pragma once
// The screen the game renders to. The device size is what the phone's display offers (a setting on
// this machine); the render size is what the game asks for with SetResolution, a fraction of it on a
// slow device. The UI keeps laying out in device units whatever the render size: only the picture
// gets coarser.
#include "engine/math/Vector2.h"

namespace engine {

class Screen {
public:
    // The render size in pixels: the device size until SetResolution asks for another.
    static int width();
    static int height();
    static bool fullScreen();
    // The display's own size (settings screen.width and screen.height).
    static int deviceWidth();
    static int deviceHeight();
    static Vector2 deviceSize() { return {static_cast<float>(deviceWidth()), static_cast<float>(deviceHeight())}; }

    // Asks for a render size. Sizes below 1 pixel become 1.
    static void SetResolution(int width, int height, bool fullScreen);
};

}  // namespace engine
