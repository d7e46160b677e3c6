#pragma once
// The item handbook; it comes with the handbook.
#include "game/NotBuiltYet.h"
namespace UI {

class IllustrationDialog {
public:
    static void Show() { Game::NotBuiltYet("IllustrationDialog"); }
};

}  // namespace UI
