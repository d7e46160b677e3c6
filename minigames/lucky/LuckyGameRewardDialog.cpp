/*
 * Opens the reward dialog over the current screen and fills in its icon and amount. Show hands the
 * type and value to the dialog stack, OnUIShowArgs displays them, and Back closes the dialog.
 * Nothing is granted here: LuckyGameInACDialog has already paid the amount it passes.
 */
#include "minigames/lucky/LuckyGameRewardDialog.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataConfig.h"
#include "game/data/Utils.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(LuckyGameRewardDialog, "LuckyGameRewardDialog");

void LuckyGameRewardDialog::Serialize(engine::Fields& f) {
    f("icon", icon);
    f("amount", amount);
}

void LuckyGameRewardDialog::Show(ItemType itemType, BigInteger value) {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("LuckyGameRewardDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({"UI/AlphaBG", kTemplate}, {itemType, std::move(value)});
}

void LuckyGameRewardDialog::OnUIShowArgs(ItemType itemType, BigInteger value) {
    if (icon) icon->SetSprite(DataConfig::GetAwardSprite(itemType, std::any(2)));
    if (amount) amount->SetText(Utils::FormatBigInt(value));
}

void LuckyGameRewardDialog::Back() {
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    // Closes the group this object belongs to, so the dialog goes together with whatever was
    // opened in that group.
    if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

bool LuckyGameRewardDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    // False tells the caller that the method name was not handled here.
    if (method != "Back") return false;
    Back();
    return true;
}

}  // namespace UI
