#pragma once
// The achievements dialog; it comes with the achievements.
#include "game/NotBuiltYet.h"
namespace UI {

class AchievementDialog {
public:
    static void Show() { Game::NotBuiltYet("AchievementDialog"); }
};

}  // namespace UI
