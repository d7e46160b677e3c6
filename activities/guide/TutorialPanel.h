#pragma once
// The first-steps panel of the tutorial; it comes with the tutorial.
#include "game/NotBuiltYet.h"
namespace UI {

class TutorialPanel {
public:
    // The shown panel; none until the tutorial has one.
    static TutorialPanel* Ins() { return nullptr; }
    static void Show() { Game::NotBuiltYet("TutorialPanel"); }
};

}  // namespace UI
