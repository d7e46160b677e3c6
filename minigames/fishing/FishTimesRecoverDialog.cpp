/*
 * Offers a refill of the fishing times for a video or for diamonds. OnUIShow resets the flags and
 * fills in the remaining videos, and Update keeps the countdown current. Both ways of paying test
 * closed_ and refilled_, raise refilled_ before anything is charged, call FullFishTimes and leave
 * through Back. The video's answer comes in a callback, which therefore repeats the tests.
 */
#include "minigames/fishing/FishTimesRecoverDialog.h"

#include <algorithm>

#include "client/analytics/StatEvent.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/tools/Tools.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/GameTip.h"
#include "game/data/Utils.h"
#include "minigames/fishing/FishMod.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Localization::StringFormat;

ENGINE_REGISTER_COMPONENT(FishTimesRecoverDialog, "FishTimesRecoverDialog");

void FishTimesRecoverDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("FishTimesRecoverDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({"UI/AlphaBG", kTemplate});
    GameClient::StatEvent::FishGameTimeRecoverDialogIn.Trigger(
        GameClient::StatParams{{"FishGameTimeRecoverDialogIn", std::string("Times")}});
}

void FishTimesRecoverDialog::Serialize(engine::Fields& f) {
    f("CountDown", CountDown);
    f("VideoButton", VideoButton);
    f("count", count);
}

void FishTimesRecoverDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    PlumeUI::UIBehaviour::OnUIShow(args);
    // Both flags start afresh with each showing; a leftover refilled_ would block both buttons.
    closed_ = false;
    refilled_ = false;
    const DataStorage* store = DataStorage::Ins();
    // A missing store counts as no videos left, which also hides the video button.
    const int32_t left = store ? store->shopAdFishingTimes : 0;
    if (VideoButton) VideoButton->gameObject()->SetActive(left > 0);
    // With 2 videos left out of 5 the text reads "2/5".
    if (count) count->SetText(StringFormat::Format("{0}/{1}", {left, DataConfig::ShopAdFishingTimes()}));
    // Sets the countdown text at once instead of waiting for the next frame.
    Update();
}

void FishTimesRecoverDialog::Update() {
    const FishMod* mod = FishMod::Ins();
    if (CountDown && mod) CountDown->SetText(Tools::TimeFormat(mod->GetFishTiemsRemainTime()));
}

void FishTimesRecoverDialog::OnButtonVideoFullClick() {
    DataStorage* store = DataStorage::Ins();
    // The allowance is only checked here and is lowered in the callback, so a video that never
    // answers costs nothing.
    if (closed_ || refilled_ || !store || store->shopAdFishingTimes <= 0) return;
    // The dialog may be gone by the time the video answers, so the callback holds a Ref and tests
    // it before use.
    engine::Ref<FishTimesRecoverDialog> self(this);
    Utils::ShowVideo(engine::Ref<engine::Object>(gameObject()), [self] {
        FishTimesRecoverDialog* dialog = self.get();
        DataStorage* store = DataStorage::Ins();
        // Only while this dialog is open, and once.
        if (!dialog || dialog->closed_ || dialog->refilled_ || !store) return;
        // Raised first, so that a second answer stops at the check above.
        dialog->refilled_ = true;
        // The count may have changed while the video ran; the floor keeps it from going below
        // zero.
        store->shopAdFishingTimes = std::max(0, store->shopAdFishingTimes - 1);
        if (FishMod* mod = FishMod::Ins()) mod->FullFishTimes();
        dialog->Back();
        GameClient::StatEvent::FishGameTimeRecoverDialogInAd.Trigger(
            GameClient::StatParams{{"FishGameTimeRecoverDialogInAd", std::string("Times")}});
    });
}

void FishTimesRecoverDialog::OnButtonDiamondFullClick() {
    if (closed_ || refilled_) return;
    GameData* data = GameData::Ins();
    if (!data) return;
    // With a price of 10, a balance of 9 is refused and a balance of 10 goes through.
    if (data->TotalDiamond() <= DataConfig::Diamond4FullFishingTimes - 1) {
        ShowGameTip(LocalizedUtil::T("FISHTIMESRECOVERDIALOG_ONBUTTONDIAMONDFULLCLICK"));
        return;
    }
    // Raised before the diamonds are taken, so another tap while the dialog closes cannot pay
    // twice.
    refilled_ = true;
    data->ChangeDiamond(-DataConfig::Diamond4FullFishingTimes);
    if (FishMod* mod = FishMod::Ins()) mod->FullFishTimes();
    Back();
    GameClient::StatEvent::FishGameTimeRecoverDialogInDiamond.Trigger(
        GameClient::StatParams{{"FishGameTimeRecoverDialogInDiamond", std::string("Times")}});
}

void FishTimesRecoverDialog::Back() {
    // After OnUIClose has run there is nothing left to close.
    if (closed_) return;
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

bool FishTimesRecoverDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "OnButtonVideoFullClick") OnButtonVideoFullClick();
    else if (method == "OnButtonDiamondFullClick") OnButtonDiamondFullClick();
    else if (method == "Back") Back();
    else return false;
    return true;
}

}  // namespace UI
