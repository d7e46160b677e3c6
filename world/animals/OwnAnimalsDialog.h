#pragma once
// The grid of owned animals; it comes with the animals.
#include "game/NotBuiltYet.h"
namespace UI {

class OwnAnimalsDialog {
public:
    static void Show() { Game::NotBuiltYet("OwnAnimalsDialog"); }
};

}  // namespace UI
