#pragma once
// The home screen over the park: the top resource bar, the bottom tab buttons, the side buttons that
// open the game's dialogs and the slide-up menu panel. Shown once loading is done, for the whole run.
#include <memory>

#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/UIStack.h"

namespace UI {

class MainBoard : public PlumeUI::SingleUiBehaviour<MainBoard> {
public:
    static constexpr const char* kTemplate = "UI/MainBoard";

    // The group Show opened; the boards that return to the main board go back to it.
    static std::weak_ptr<PlumeUI::UIGroup> UiGroup;

    // Covers the root stack with the board (a new page).
    static void Show();
};

}  // namespace UI
