#pragma once
// The retention activity's tab of the activity centre; it comes with the activity's dialogs.
#include "game/NotBuiltYet.h"
namespace UI {

class KeepActivityTaskDialog {
public:
    static void Show() { Game::NotBuiltYet("KeepActivityTaskDialog"); }
};

}  // namespace UI
