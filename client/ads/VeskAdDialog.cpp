/*
 * Shows the house ad held by the ads module and asks for its reward. Show opens the dialog through
 * the dialog stack, which hands the callback to OnUIShowArgs; that resets the state, starts the
 * back-button delay and loads the pictures. Since one dialog object can be shown again, the
 * answers to its requests carry the number of their showing and are matched against showing_ and
 * open_. OnUIClose asks the module for the next ad.
 */
#include "client/ads/VeskAdDialog.h"

#include <any>
#include <utility>

#include "client/account/ServiceTips.h"
#include "client/ads/AdsModule.h"
#include "client/core/Client.h"
#include "engine/core/Routine.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/ui/ModMenu.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(VeskAdDialog, "VeskAdDialog");

namespace {

constexpr const char* kBackRoutine = "VeskAdDialog.ShowBackBtn";

GameClient::AdsModule* Ads() {
    GameClient::Client* client = GameClient::Client::Ins();
    return client ? client->Ads.get() : nullptr;
}

}  // namespace

void VeskAdDialog::Show(RewardCallback onReward) {
    GameClient::AdsModule* ads = Ads();
    if (!ads || !ads->VeskAdInfo()) return;
    if (ModMenu* root = ModMenu::Ins()) root->Overlay({kBackground, kTemplate}, {std::any(std::move(onReward))});
}

void VeskAdDialog::Awake() {
    engine::Ref<VeskAdDialog> self(this);
    if (btnBack) {
        btnBack->onClick.AddListener([self] {
            if (self) self->OnCloseClick();
        });
    }
    for (engine::Button* button : GetComponentsInChildren<engine::Button>(true)) {
        // Buttons are matched by object name, so several can carry the reward action, and renaming
        // one in the template cuts it off.
        if (button->gameObject()->name() != "GetReward") continue;
        button->onClick.AddListener([self] {
            if (self) self->GetReward();
        });
    }
}

void VeskAdDialog::OnUIShowArgs(const RewardCallback& callback) {
    onReward = callback;
    // open_ and showing_ must be set before the load below: when the picture is already there, its
    // callback runs inside that very call.
    open_ = true;
    requesting_ = false;
    ++showing_;
    GameClient::AdsModule* ads = Ads();
    info = ads ? ads->VeskAdInfo() : nullptr;
    if (img) img->SetTexture(engine::Texture2DPtr());
    if (QRCode) QRCode->SetTexture(engine::Texture2DPtr());
    if (goInstall) goInstall->SetActive(info && info->ADType == GameClient::VeskAdType::Install);
    if (goView) goView->SetActive(info && info->ADType == GameClient::VeskAdType::View);
    if (btnBack) btnBack->gameObject()->SetActive(false);
    StopRoutine(kBackRoutine);
    StartRoutine(ShowBackLater(), kBackRoutine);
    if (!info) return;
    info->LoadADTextureAysnc([self = engine::Ref<VeskAdDialog>(this), showing = showing_, shown = info] {
        // A dialog closed as showing 1 and reopened as showing 2 is open again, so open_ alone
        // would let the first ad's picture in; comparing 1 with 2 stops it.
        if (!self || !self->open_ || self->showing_ != showing) return;
        if (self->img && shown->ADTexture) self->img->SetTexture(shown->ADTexture);
        if (self->QRCode && shown->QRCodeTexture) self->QRCode->SetTexture(shown->QRCodeTexture);
    });
}

engine::Routine VeskAdDialog::ShowBackLater() {
    co_await engine::WaitRealtime(kBackDelay);
    ShowBackBtn();
}

void VeskAdDialog::ShowBackBtn() {
    if (btnBack) btnBack->gameObject()->SetActive(true);
}

void VeskAdDialog::GetReward() {
    if (!info || requesting_) return;
    if (info->IsRewarded) {
        GameClient::ServiceTips::Toast("奖励已经领取过啦");
        return;
    }
    requesting_ = true;
    // The callback is captured with the request because a later showing overwrites onReward,
    // perhaps before the answer comes.
    info->GetReward([self = engine::Ref<VeskAdDialog>(this), showing = showing_, callback = onReward](bool reward) {
        const bool stillOpen = self && self->open_ && self->showing_ == showing;
        if (!stillOpen) {
            // The dialog is gone: a granted reward is still the player's.
            if (reward && callback) callback(true);
            return;
        }
        self->requesting_ = false;
        // Only a granted reward closes the dialog; after a refusal it stays open, with requesting_
        // already cleared.
        if (reward) self->CloseSelf();
        if (callback) callback(reward);
    });
}

void VeskAdDialog::OnCloseClick() { CloseSelf(); }

void VeskAdDialog::CloseSelf() {
    // OnUIClose clears open_, so a close asked for after that does nothing.
    if (!open_) return;
    if (ModMenu* root = ModMenu::Ins()) {
        if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), false);
    }
}

void VeskAdDialog::OnUIClose() {
    open_ = false;
    requesting_ = false;
    StopRoutine(kBackRoutine);
    if (GameClient::AdsModule* ads = Ads()) ads->CloseVeskAd();
}

void VeskAdDialog::Serialize(engine::Fields& f) {
    f("img", img);
    f("QRCode", QRCode);
    f("btnBack", btnBack);
    f("goInstall", goInstall);
    f("goView", goView);
}

}  // namespace UI
