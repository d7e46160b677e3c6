#pragma once
// The feeding throw game of the interaction board; it comes with the feeding.
#include "game/NotBuiltYet.h"

namespace UI {

class FeedDialog {
public:
    static void Show() { Game::NotBuiltYet("FeedDialog"); }
};

}  // namespace UI
