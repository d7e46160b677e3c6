#pragma once
// The activity centre; it comes with the activities.
#include "game/NotBuiltYet.h"
namespace UI {

enum class AcDialog { None = 0, DaliySign = 1, MonthSign = 2, LuckyGame = 3, KeepExchange = 4, KeepTask = 5 };

class AcTotalDialog {
public:
    static void Show(AcDialog tab) {
        (void)tab;
        Game::NotBuiltYet("AcTotalDialog");
    }
};

}  // namespace UI
