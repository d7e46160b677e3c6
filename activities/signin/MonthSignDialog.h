#pragma once
// The monthly sign-in calendar; it comes with the sign-in activity.
#include "game/NotBuiltYet.h"
namespace UI {

class MonthSignDialog {
public:
    static void Show(bool isinAC) {
        (void)isinAC;
        Game::NotBuiltYet("MonthSignDialog");
    }
};

}  // namespace UI
