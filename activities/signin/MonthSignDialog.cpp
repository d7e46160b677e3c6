/*
 * Shows the month's calendar with the longest run of signed days, the bonus tier being worked
 * towards and the make-up allowance. The values come from `MonthSignMod`, and `Refresh` redraws
 * them all. It runs on opening and on each `MonthDaySign` event while the dialog is open, so a
 * sign made in one cell also updates the totals and the other cells.
 */
#include "activities/signin/MonthSignDialog.h"

#include "activities/signin/MonthSignCell.h"
#include "activities/signin/MonthSignMod.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/EventManage.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(MonthSignDialog, "MonthSignDialog");

// Opens when the module is available or still holds cells for the month; it is refused only when
// both fail, as there would be nothing to draw.
void MonthSignDialog::Show(bool isinAC) {
    ModMenu* root = ModMenu::Ins();
    MonthSignMod* mod = MonthSignMod::Ins();
    if (!root || !mod) {
        engine::Log::Error("MonthSignDialog.Show: no root dialog stack or no monthly sign-in module");
        return;
    }
    if (!mod->Available() && mod->MonthSignCellDatas().empty()) {
        engine::Log::Error("MonthSignDialog.Show: the monthly sign-in's tables are not usable; not shown");
        return;
    }
    if (isinAC) root->Overlay({kAcTemplate}, {std::any(isinAC)});
    else root->Overlay({"UI/AlphaBG", kTemplate}, {std::any(isinAC)});
}

void MonthSignDialog::Serialize(engine::Fields& f) {
    f("curConSign", curConSign);
    f("maxSign", maxSign);
    f("reward1tip", reward1tip);
    f("reward1value", reward1value);
    f("reward2tip", reward2tip);
    f("reward2value", reward2value);
    f("SignTip", SignTip);
    f("cells", cells);
}

bool MonthSignDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "Back") return false;
    Back();
    return true;
}

// Creates the listener once and keeps it in `signed_`, so that opening and closing register and
// remove the same object. The reference inside is tested on each event because the dialog may be
// gone.
void MonthSignDialog::Awake() {
    engine::Ref<MonthSignDialog> self(this);
    signed_ = GameClient::EventListener([self](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) {
        if (MonthSignDialog* dialog = self.get()) dialog->Refresh();
    });
}

// The order matters: the month is checked first so that `Refresh` draws the right calendar, and
// the listener joins last, when the dialog is already filled.
void MonthSignDialog::OnUIShowArgs(bool inAc) {
    isinAC = inAc;
    // A run that crossed into a later month starts its calendar before anything shows.
    if (MonthSignMod* mod = MonthSignMod::Ins()) mod->CheckMonth();
    Refresh();
    EventManage::MonthDaySign.Register(signed_);
}

void MonthSignDialog::OnUIClose() {
    // Pairs with the registration in `OnUIShowArgs`; without it a closed dialog would go on
    // redrawing with each sign, and opening it again would register the listener once more.
    EventManage::MonthDaySign.Remove(signed_);
    UIBehaviour::OnUIClose();
}

// Safe to repeat, as it only reads the module and sets the widgets. Each widget is optional and
// skipped when the layout doesn't bind it.
void MonthSignDialog::Refresh() {
    MonthSignMod* mod = MonthSignMod::Ins();
    if (!mod) return;
    const int count = static_cast<int>(mod->MonthSignCellDatas().size());
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        MonthSignCell* cell = cells[i].get();
        if (!cell) continue;
        // The layout can hold more cells than the month has days: with 31 cells and 30 days, index
        // 30 is hidden. It is switched on again when a longer month needs it.
        cell->gameObject()->SetActive(i < count);
        if (i < count) cell->Fill(i);
    }
    if (curConSign) curConSign->SetText(std::to_string(mod->MaxConSignDays()));
    // Once every tier is granted the last one stays on show.
    const MonthSignExtraAwardData* tier = mod->GetCurrentMonthSignExtraAwardData();
    // A null tier means that none is left to reach, so the last in the list is used. With an empty
    // list `tier` stays null and the tier labels keep their text.
    if (!tier && !mod->monthSignExtraAwardDatas.empty()) tier = &mod->monthSignExtraAwardDatas.back();
    if (tier) {
        if (maxSign) maxSign->SetText("/" + std::to_string(tier->SignDay));
        if (reward1tip) reward1tip->SetText(LocalizedUtil::T("Reward_" + std::to_string(tier->Reward1type)));
        if (reward1value) reward1value->SetText(std::to_string(tier->Reward1));
        if (reward2tip) reward2tip->SetText(LocalizedUtil::T("Reward_" + std::to_string(tier->Reward2type)));
        if (reward2value) reward2value->SetText(std::to_string(tier->Reward2));
    }
    GameClient::Client* client = GameClient::Client::Ins();
    // Without a client or its configuration, the number comes from a default-built ClientConfig,
    // so the tip shows the built-in allowance.
    const int configured = client && client->Config ? client->Config->extraSign : GameClient::ClientConfig().extraSign;
    if (SignTip) SignTip->SetText(LocalizedUtil::T("MONTHSIGNDIALOG_UISET", mod->SignDays(), mod->extraSign, configured));
}

// Closes the dialog's own group, found through its game object and not by its place in the stack.
// As a page of the activity centre it then closes the top group as well; asking for that earlier
// could return this page itself.
void MonthSignDialog::Back() {
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
    if (!isinAC) return;
    if (auto centre = root->TopGroup()) root->Close(centre.get(), true);
}

}  // namespace UI
