#pragma once
// The photo mode; it comes with the world.
#include "game/NotBuiltYet.h"
namespace UI {

class PhotoDialog {
public:
    // True while the photo or close-up mode is on; never before the photo mode exists.
    static inline bool IsPhoto = false;
    static void Show() { Game::NotBuiltYet("PhotoDialog"); }
};

}  // namespace UI
