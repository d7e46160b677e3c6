#pragma once
// The retention activity's dialog; it comes with the activity.
#include "game/NotBuiltYet.h"
namespace UI {

class KeepActivityDialog {
public:
    static void Show() { Game::NotBuiltYet("KeepActivityDialog"); }
};

}  // namespace UI
