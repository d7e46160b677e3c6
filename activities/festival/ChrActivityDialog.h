#pragma once
// The festival activity's dialog; it comes with the festival.
#include "game/NotBuiltYet.h"
namespace UI {

class ChrActivityDialog {
public:
    static void Show() { Game::NotBuiltYet("ChrActivityDialog"); }
    // Whether a festival exchange row is affordable; none without the festival.
    static bool CanExchange() { return false; }
};

}  // namespace UI
