#pragma once
// The root dialog stack of boards and dialogs: every dialog's Show opens on ModMenu::Ins(). It also
// tells the scene timer how many groups its top page holds, for the automatic pop-ups that wait
// until no dialog is open.
#include "foundation/ui/UIMod.h"

namespace UI {

class ModMenu : public PlumeUI::UIMod<ModMenu> {
public:
    void Awake() override;
};

}  // namespace UI
