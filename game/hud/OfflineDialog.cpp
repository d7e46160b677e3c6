/*
 * Works out the income for the time away and pays it at most once. Show hands the seconds to
 * OnUIShowArgs, which caps them and fixes both amounts; Click then grants them as they are,
 * DoubleClick grants a multiple after a video, and closing without either settles the absence
 * unpaid. The three endings share claimed_, which each one sets before it settles, so whichever
 * comes first shuts out the others.
 */
#include "game/hud/OfflineDialog.h"

#include <algorithm>
#include <any>

#include "client/analytics/StatEvent.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "foundation/localization/LString.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/UIMod.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "game/hud/Banner.h"
#include "game/lands/LandMod.h"
#include "game/produce/ProduceMod.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Localization::LString;

ENGINE_REGISTER_COMPONENT(OfflineDialog, "OfflineDialog");

int64_t OfflineDialog::MaxOfflineTime() {
    // The technology gain scales the base cap: a gain of 1.5 gives 1.5 * 7200 = 10800 seconds.
    const double gain = ProduceMod::GetFinalGain(ProduceType::OfflineTimeGain, true);
    const double seconds = gain * static_cast<double>(kBaseMaxOfflineSeconds);
    // A broken gain must not open an endless absence or a negative one.
    if (!(seconds > 0)) return 0;
    // Converting a double beyond the int64_t range is undefined, so values from 9.0e18, just under
    // the limit of about 9.22e18, are replaced by the maximum.
    return seconds >= 9.0e18 ? INT64_MAX : static_cast<int64_t>(seconds);
}

void OfflineDialog::Show(int64_t offlineTime) {
    // The any holds exactly an int64_t, the type OnUIShowArgs takes; a plain int in its place
    // would not match an any_cast to int64_t.
    if (ModMenu* root = ModMenu::Ins()) root->Overlay({"UI/AlphaBG", kTemplate}, {std::any(offlineTime)});
}

void OfflineDialog::Serialize(engine::Fields& f) {
    f("totalCoinText", totalCoinText);
    f("totalLoveText", totalLoveText);
    f("offLineTimeText", offLineTimeText);
    f("maxTimeText", maxTimeText);
    f("aDButton", aDButton);
    f("normalButton", normalButton);
    f("closeBtn", closeBtn);
    f("timeProgress", timeProgress);
    f("launchPoint1", launchPoint1);
    f("launchPoint2", launchPoint2);
    f("delayTime", delayTime);
}

bool OfflineDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "Click") {
        Click();
    } else if (method == "DoubleClick") {
        DoubleClick();
    } else {
        return false;
    }
    return true;
}

void OfflineDialog::OnUIShowArgs(int64_t offlineTime) {
    const int64_t max = MaxOfflineTime();
    // A clock set back gives a negative absence, which pays as 0, and 10000 s under the base cap
    // pays as 7200. The clamp needs a cap that is not negative, which MaxOfflineTime ensures.
    const int64_t t = std::clamp<int64_t>(offlineTime, 0, max);
    LandMod* lands = LandMod::Ins();
    GameData* data = GameData::Ins();
    coins_ = lands ? lands->GetEarningByTime(t, kOfflineGain) : BigInteger(0);
    love_ = data ? data->GetLoveByTime(t, kOfflineGain) : BigInteger(0);

    // The real absence is displayed, not the capped one: 10000 s shows as 166 minutes against a
    // cap of 120, and the bar's value is 166 / 120. A cap below one minute rounds to 0, for which
    // the bar is set full instead of dividing by zero.
    const int64_t minutes = offlineTime / 60;
    const int64_t maxMinutes = max / 60;
    if (totalCoinText) totalCoinText->SetText(Utils::FormatBigInt(coins_));
    if (totalLoveText) totalLoveText->SetText(Utils::FormatBigInt(love_));
    if (offLineTimeText) offLineTimeText->SetText(LocalizedUtil::T(LString::OFFLINEDIALOG_ONUISHOWARGS, minutes, maxMinutes));
    if (maxTimeText) maxTimeText->SetText(std::to_string(maxMinutes));
    // Past the cap the value exceeds 1 and the slider keeps it full.
    if (timeProgress)
        timeProgress->SetValue(maxMinutes > 0 ? static_cast<float>(minutes) / static_cast<float>(maxMinutes) : 1.0f);
    // Stays up for as long as the dialog exists; OnDestroy hides it.
    Banner::Show();
    if (closeBtn) {
        // The close button appears only after delayTime, so the collect buttons are noticed before
        // the reward can be declined.
        closeBtn->SetActive(false);
        engine::Ref<engine::GameObject> close = closeBtn;
        Invoke("closeBtn", delayTime, [close] {
            if (close) close->SetActive(true);
        });
    }
}

void OfflineDialog::Click() {
    if (claimed_) return;
    // Marked as claimed before paying, so the later close does not settle the absence a second
    // time.
    EndClaims();
    Grant(coins_, love_);
    GameClient::StatEvent::OfflineDialog.Trigger(GameClient::StatParams{{"离线奖励领取方式", std::string("正常领取")}});
}

void OfflineDialog::DoubleClick() {
    // One claim: after a collect, and while the video is awaited, the button does nothing.
    if (claimed_ || Utils::VideoPending()) return;
    engine::Ref<OfflineDialog> self(this);
    Utils::ShowVideo(engine::Ref<engine::Object>(this), [self] {
        OfflineDialog* dialog = self.get();
        // Checked again because time has passed: while the video ran the dialog may have been
        // destroyed, or closed and so already settled.
        if (!dialog || dialog->claimed_) return;
        dialog->EndClaims();
        // With a factor of 10, 50 coins become 500.
        dialog->Grant(dialog->coins_ * BigInteger(kVideoFactor), dialog->love_ * BigInteger(kVideoFactor));
        GameClient::StatEvent::OfflineDialog.Trigger(GameClient::StatParams{{"离线奖励领取方式", std::string("观看广告")}});
        // This dialog's own group, whatever lies above it by now.
        if (ModMenu* root = ModMenu::Ins()) {
            if (auto group = root->GroupOf(dialog->gameObject())) root->Close(group.get(), true);
        }
    });
}

void OfflineDialog::EndClaims() {
    claimed_ = true;
    // Only the video button is visibly disabled; the plain one is stopped by the claimed_ test in
    // Click.
    if (aDButton) aDButton->SetInteractable(false);
}

void OfflineDialog::OnUIClose() {
    if (claimed_) return;
    // Set here too, so that a video finishing after the close pays nothing.
    claimed_ = true;
    if (GameData* data = GameData::Ins()) data->SettleOffline();
}

void OfflineDialog::Grant(const BigInteger& coins, const BigInteger& love) {
    if (GameData* data = GameData::Ins()) {
        data->ChangeCoin(coins);
        data->ChangeLove(love);
        // Settled only after both amounts are credited.
        data->SettleOffline();
    }
    // The effects fly on after the dialog is gone.
    engine::Transform* keep = transform()->parent() ? transform()->parent()->parent() : nullptr;
    // Creates the effect at its launch point, then moves it two levels above the dialog while
    // keeping its world position. Without such an ancestor it stays under the launch point.
    auto spawn = [keep](const char* path, engine::Transform* at) {
        if (!at) return;
        auto tpl = PlumeUI::UIMod<>::LoadTemplate(path);
        engine::GameObject* effect = engine::Instantiate(tpl, at);
        if (effect && keep) effect->transform()->SetParent(keep, true);
    };
    // The reward is already credited here, so a missing effect template is logged and does not
    // interrupt the collect.
    try {
        spawn(Utils::LoveEffect, launchPoint1.get());
        spawn(Utils::CoinEffect, launchPoint2.get());
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("OfflineDialog: ") + error.what());
    }
}

void OfflineDialog::OnDestroy() { Banner::Hide(); }

}  // namespace UI
