/*
 * Shows the sign-in track and pays today's cell, either by the free button, by a video or by both.
 * `OnUIShowArgs` fills the cells and remembers today's cell and its amount; `Sign` and
 * `OnVideoDone` rely on these and do nothing without them. `DailySign` holds the signed state,
 * while `mul`, `videoUsed_` and `signedAtOpen_` track what this dialog has paid.
 */
#include "activities/signin/DailySignDialog.h"

#include "activities/signin/DailySign.h"
#include "activities/signin/MonthSignDialog.h"
#include "activities/signin/MonthSignMod.h"
#include "activities/signin/SignItem.h"
#include "client/analytics/StatEvent.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/ui/Selectable.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/AnimBackBtn.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/GameTip.h"
#include "game/data/TimeUtil.h"
#include "game/data/Utils.h"
#include "game/hud/Banner.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(DailySignDialog, "DailySignDialog");

void DailySignDialog::Show(bool isinAC) {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("DailySignDialog.Show: no root dialog stack");
        return;
    }
    if (isinAC) root->Overlay({kAcTemplate}, {std::any(isinAC)});
    else root->Overlay({"UI/AlphaBG", kTemplate}, {std::any(isinAC)});
}

void DailySignDialog::Serialize(engine::Fields& f) {
    f("days", days);
    f("btnBg", btnBg);
    f("backBtn", backBtn);
    f("GetBtn", GetBtn);
    f("GetButtonText", GetButtonText);
}

// Maps the method names bound in the layout to the handlers; false tells the caller that the name
// isn't handled here.
bool DailySignDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "Sign") Sign();
    else if (method == "DoubleClick") DoubleClick();
    else if (method == "Close") Close();
    else if (method == "ShowMonthSignDialog") ShowMonthSignDialog();
    else return false;
    return true;
}

void DailySignDialog::OnUIShowArgs(bool inAc) {
    isinAC = inAc;
    DailySign* sign = DailySign::Ins();
    if (!sign) {
        engine::Log::Error("DailySignDialog: no daily sign-in module");
        return;
    }
    // Has to run before `DayNum` is read: on a new day after a full cycle it turns 7 into 0, so
    // that the first cell becomes today's instead of all seven showing as signed.
    sign->CheckSign();
    const int32_t n = sign->DayNum();
    const DailyStatus status = sign->GetStatus();
    // A snapshot that the free sign doesn't change. It stays false after `Sign`, which is why the
    // video can still add its reward afterwards.
    signedAtOpen_ = status == DailyStatus::AlreadyGet;
    if (GetBtn) GetBtn->SetActive(!signedAtOpen_);
    for (size_t i = 0; i < days.size(); ++i) {
        SignItem* cell = days[i].get();
        if (!cell) continue;
        const int index = static_cast<int>(i);
        const int32_t amount = DailySign::GetReward(index);
        if (cell->amountText) cell->amountText->SetText("+" + std::to_string(amount));
        if (cell->dayText) cell->dayText->SetText(LocalizedUtil::T("UI_SIGNITEM_SETORIGIN", index + 1));
        // With n = 3 on an unsigned day, cells 0 to 2 are ticked, cell 3 is today's and the rest
        // are plain. If today is already signed, cell 3 is plain too, as it belongs to tomorrow.
        if (index < n) {
            cell->SetTick();
        } else if (signedAtOpen_ || index != n) {
            cell->SetOrigin();
        } else {
            // Set only when today can be signed. On a signed day `_today` isn't assigned here, and
            // the payout methods take an empty one as nothing to pay.
            _today = days[i];
            _todayAmount = amount;
            cell->SetToday();
        }
    }
    GameClient::StatEvent::DailyAD.Trigger(GameClient::StatParams{{"类型", std::string("总数")}});
    DailySign::ChangeWatchAD(false);
    if (!isinAC) Banner::Show();
}

// The sign is stored before the diamonds are given, so a second tap is stopped by `SignedToday`
// and can't pay twice.
void DailySignDialog::Sign() {
    DailySign* sign = DailySign::Ins();
    if (!sign || !_today || sign->SignedToday()) return;
    sign->SetLastSignTime(TimeUtil::Timestamp());
    _today->SetTick();
    GetReward(1);
    // Lowers the video's share to one reward. For a cell of 50, the free sign and then the video
    // give 50 + 50, the same 100 as the video alone at 2 x 50.
    mul = 1;
    if (GetButtonText) GetButtonText->SetText(LocalizedUtil::T("UI_DAILYSIGNDIALOG_SIGN"));
    EventManage::RedPointAction.Trigger();
}

// Only starts the video; signing and paying wait for `OnVideoDone`. The callback holds a reference
// that it tests first, since the dialog may be gone by then.
void DailySignDialog::DoubleClick() {
    if (videoUsed_ || signedAtOpen_ || Utils::VideoPending()) return;
    engine::Ref<DailySignDialog> self(this);
    Utils::ShowVideo(engine::Ref<engine::Object>(this), [self] {
        if (DailySignDialog* dialog = self.get()) dialog->OnVideoDone();
    });
}

// Repeats the checks of `DoubleClick` because the state can change while the video runs. `mul`
// tells the two cases apart: 2 means the video must also sign the day, 1 means the free sign did
// so and only the reward is added.
void DailySignDialog::OnVideoDone() {
    DailySign* sign = DailySign::Ins();
    if (videoUsed_ || signedAtOpen_ || !sign || !_today) return;
    if (mul == 2) {
        // No free sign in this dialog: the video signs the day, when nothing else signed it meanwhile.
        if (sign->SignedToday()) return;
        sign->SetLastSignTime(TimeUtil::Timestamp());
    }
    // Set before the payout, so a second answer to the same video returns at the top.
    videoUsed_ = true;
    if (btnBg) {
        GameData* data = GameData::Ins();
        btnBg->SetColor(data ? data->greyColor : engine::Color{0.5f, 0.5f, 0.5f, 1});
        btnBg->SetRaycastTarget(false);
        if (auto* button = btnBg->GetComponent<engine::Button>()) button->SetInteractable(false);
    }
    _today->SetTick();
    GetReward(mul);
    if (isinAC) HighlightsOff();
    else StartRoutine(CloseLater(), "delayedClose");
    EventManage::RedPointAction.Trigger();
}

// Waits in real time, so a paused or slowed game doesn't hold it up, then presses the back button
// from code to take the same way out as the player.
engine::Routine DailySignDialog::CloseLater() {
    co_await engine::WaitRealtime(1);
    if (backBtn) {
        engine::PointerEventData press;
        backBtn->OnPointerClick(press);
    }
}

// Takes the amount remembered when the dialog was filled, so the payment matches the number shown
// on the cell.
void DailySignDialog::GetReward(int times) {
    const int32_t amount = times * _todayAmount;
    if (GameData* data = GameData::Ins()) data->ChangeDiamond(amount);
    ShowGameTip(LocalizedUtil::T("DIAMONDITEM_GETDIAMONDS", amount));
    GameClient::StatEvent::Diamond.Trigger(GameClient::StatParams{{"获得签到奖励", amount}});
    EventManage::RedPointAction.Trigger();
}

void DailySignDialog::HighlightsOff() {
    for (const auto& cell : days)
        if (cell) cell->HideHighlight();
}

// Outside the activity centre this only clears the highlights and closes no group itself. Inside
// it, the page's group is closed before `TopGroup` is asked, which could otherwise return the page
// again.
void DailySignDialog::Close() {
    HighlightsOff();
    if (!isinAC) return;
    // The page and the centre under it: this dialog's own group first, whatever lies above it.
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
    if (auto centre = root->TopGroup()) root->Close(centre.get(), true);
}

void DailySignDialog::ShowMonthSignDialog() {
    MonthSignMod* month = MonthSignMod::Ins();
    if (month && month->CanMonthSign) MonthSignDialog::Show(false);
}

void DailySignDialog::OnUIClose() {
    // Drops a close still waiting in `CloseLater`, which would otherwise press the back button of
    // a dialog already closed.
    StopRoutine("delayedClose");
    UIBehaviour::OnUIClose();
}

void DailySignDialog::OnDestroy() {
    if (!isinAC) Banner::Hide();
}

}  // namespace UI
