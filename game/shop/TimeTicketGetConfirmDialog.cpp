/*
 * Sells a stretch of land income for diamonds at terms fixed on opening. Show puts the dialog and
 * its backdrop on the root stack and hands over the minutes and the price, from which OnUIShowArgs
 * works out the coins and fills the labels. OnConfirmBtnClick later pays out that stored amount
 * without computing it again, so the player gets the number shown even if the earnings have
 * changed since.
 */
#include "game/shop/TimeTicketGetConfirmDialog.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/EconomyHooks.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Localization::StringFormat;

ENGINE_REGISTER_COMPONENT(TimeTicketGetConfirmDialog, "TimeTicketGetConfirmDialog");

void TimeTicketGetConfirmDialog::Show(int32_t timeMinutes, int32_t needDiamondNum) {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("TimeTicketGetConfirmDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({"UI/AlphaBG", kTemplate}, {timeMinutes, needDiamondNum});
}

std::string TimeTicketGetConfirmDialog::HoursText(int32_t minutes) {
    // The division is done in float to keep part hours: 90 minutes give 1.5, where whole numbers
    // would give 1.
    return StringFormat::Format("{0}h", {float(minutes) / 60.0f});
}

void TimeTicketGetConfirmDialog::Serialize(engine::Fields& f) {
    f("headText", headText);
    f("titleText", titleText);
    f("desText", desText);
    f("amountText", amountText);
    f("needDiamondText", needDiamondText);
    f("confirmBtn", confirmBtn);
}

void TimeTicketGetConfirmDialog::Awake() {
    if (confirmBtn) {
        engine::Ref<TimeTicketGetConfirmDialog> self(this);
        confirmBtn->onClick.AddListener([self] {
            if (auto* dialog = self.get()) dialog->OnConfirmBtnClick();
        });
    }
}

void TimeTicketGetConfirmDialog::OnUIShowArgs(int32_t timeMinutes, int32_t needDiamondNum) {
    _timeMinutes = timeMinutes;
    // Widened to 64 bits before the multiplication, so a large minute count cannot overflow.
    _timeSeconds = int64_t(timeMinutes) * 60;
    _needDiamondNum = needDiamondNum;
    // Cleared on each show, or an instance shown again after a purchase would ignore its button.
    bought_ = false;
    curGetAmount = EconomyHooks::GetEarningByTime(_timeSeconds, 1);
    if (headText) headText->SetText(HoursText(timeMinutes));
    if (titleText) titleText->SetText(LocalizedUtil::T("TIMETICKETGETCONFIRMDIALOG_ONUISHOW", timeMinutes));
    if (desText) desText->SetText(LocalizedUtil::T("TIMETICKETGETCONFIRMDIALOG_ONUISHOW_1", timeMinutes));
    if (amountText) amountText->SetText(Utils::FormatBigInt(curGetAmount));
    if (needDiamondText) needDiamondText->SetText(std::to_string(needDiamondNum));
}

void TimeTicketGetConfirmDialog::OnConfirmBtnClick() {
    GameData* data = GameData::Ins();
    if (bought_ || !data) return;
    // A balance equal to the price is enough; with too few diamonds the dialog stays open.
    if (data->TotalDiamond() < _needDiamondNum) {
        CommonTip::Show(LocalizedUtil::T("UI_PRODUCEITEM_ONCLICK"));
        return;
    }
    // Set before the balances change, so a further tap before the dialog has gone returns at the
    // first check.
    bought_ = true;
    data->ChangeCoin(curGetAmount);
    data->ChangeDiamond(-_needDiamondNum);
    CommonTip::Show(LocalizedUtil::T("UI_ANIMALITEM_BUYCLICK"));
    // Closes its own group, wherever it lies now, never the dialog beneath.
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

}  // namespace UI
