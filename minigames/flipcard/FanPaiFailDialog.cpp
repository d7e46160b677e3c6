/*
 * Shows the time-out screen and, on its button, leaves both it and the game beneath. done_ lets
 * one Back through for each showing, and OnUIShow must run first to clear it.
 */
#include "minigames/flipcard/FanPaiFailDialog.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "foundation/ui/ModMenu.h"
#include "world/camera/CameraController.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(FanPaiFailDialog, "FanPaiFailDialog");

void FanPaiFailDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("FanPaiFailDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({"UI/AlphaBG", kTemplate});
}

void FanPaiFailDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    PlumeUI::UIBehaviour::OnUIShow(args);
    done_ = false;
}

void FanPaiFailDialog::Back() {
    if (done_) return;
    done_ = true;
    // Done before the stack is looked up, so the camera returns even without one.
    if (CameraController* camera = CameraController::Ins()) camera->SetEnabled(true);
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    // The first call takes off this screen, the second the game under it.
    root->Back(true);
    root->Back(true);
}

bool FanPaiFailDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "Back") return false;
    Back();
    return true;
}

}  // namespace UI
