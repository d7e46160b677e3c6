#include "game/hud/MainBoard.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "foundation/ui/ModMenu.h"

namespace UI {

std::weak_ptr<PlumeUI::UIGroup> MainBoard::UiGroup;

ENGINE_REGISTER_COMPONENT(MainBoard, "MainBoard");

void MainBoard::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("MainBoard.Show: no root dialog stack");
        return;
    }
    UiGroup = root->Cover({kTemplate});
}

}  // namespace UI
