#pragma once
// The settings dialog; it comes with the settings.
#include "game/NotBuiltYet.h"
namespace UI {

class SettingDialog {
public:
    static void Show() { Game::NotBuiltYet("SettingDialog"); }
};

}  // namespace UI
