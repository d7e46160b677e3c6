/*
 * Puts an out-of-times notice on the dialog stack and closes it again, either plainly or on the
 * way to the recovery dialog. Button taps arrive in OnEventDelegate by method name, and an unknown
 * name returns false.
 */
#include "minigames/fishing/NoFishingTimesDialog.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "foundation/ui/ModMenu.h"
#include "minigames/fishing/FishTimesRecoverDialog.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(NoFishingTimesDialog, "NoFishingTimesDialog");

void NoFishingTimesDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("NoFishingTimesDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({"UI/AlphaBG", kTemplate});
}

void NoFishingTimesDialog::Back() {
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

void NoFishingTimesDialog::Get() {
    // Closed first, so that the notice does not stay open beneath the recovery dialog.
    Back();
    FishTimesRecoverDialog::Show();
}

bool NoFishingTimesDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "Back") Back();
    else if (method == "Get") Get();
    else return false;
    return true;
}

}  // namespace UI
