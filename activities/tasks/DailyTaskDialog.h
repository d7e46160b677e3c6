#pragma once
// The daily task chain's dialog; it comes with the tasks.
#include "game/NotBuiltYet.h"
namespace UI {

class DailyTaskDialog {
public:
    static void Show() { Game::NotBuiltYet("DailyTaskDialog"); }
};

}  // namespace UI
