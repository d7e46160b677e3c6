/*
 * Shows a dialog on top of the "UI/AlphaBG" layer and, once it closes, tells the fishing board to
 * go on. Back closes the group that holds the dialog, and OnUIClose does the resuming.
 */
#include "minigames/fishing/FishRunDialog.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "foundation/ui/ModMenu.h"
#include "minigames/fishing/FishingBoard.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(FishRunDialog, "FishRunDialog");

void FishRunDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("FishRunDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({"UI/AlphaBG", kTemplate});
}

void FishRunDialog::Back() {
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

void FishRunDialog::OnUIClose() {
    // The flag is not reset, so one dialog instance resumes the board at most once.
    if (closed_) return;
    closed_ = true;
    if (FishingBoard* board = FishingBoard::Ins()) board->OnBackContinueFishing();
}

bool FishRunDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "Back") Back();
    else return false;
    return true;
}

}  // namespace UI
