#pragma once
// The retention activity's tab of the activity centre; it comes with the activity's dialogs.
#include "game/NotBuiltYet.h"
namespace UI {

class KeepActivityExchageDialog {
public:
    static void Show() { Game::NotBuiltYet("KeepActivityExchageDialog"); }
};

}  // namespace UI
