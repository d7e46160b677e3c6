/*
 * Runs the shop dialog: it refreshes the video tiles, counts down the day and pays a diamond bonus
 * for watched videos. The tiles raise DataStorage's _watchCount and trigger WatchAD; the dialog
 * hears that while enabled and redraws its progress through SetProgress. A tap on the bonus button
 * takes MaxWatchCount videos off the counter and pays. The isinshop flag is set on show and
 * cleared on destroy, so that tiles can tell shop videos from others.
 */
#include "game/shop/ShopDialog.h"

#include "client/ads/AdsModule.h"
#include "client/analytics/StatEvent.h"
#include "client/core/Client.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/tween/UiTweens.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/sprites/GreyEffect.h"
#include "game/data/EventManage.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/TimeUtil.h"
#include "game/shop/GoodItemAD.h"

namespace UI {

using GameClient::StatEvent;
using GameClient::StatParams;
using Plume::Localization::LocalizedUtil;
using Plume::Localization::StringFormat;

ENGINE_REGISTER_COMPONENT(ShopDialog, "ShopDialog");

namespace {
// Null when there is no client or no ads module; callers then go without a banner.
GameClient::AdsModule* Ads() {
    GameClient::Client* client = GameClient::Client::Ins();
    return client ? client->Ads.get() : nullptr;
}
}  // namespace

// The opening is counted after the dialog is put on the stack, so a failed show is not counted.
void ShopDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("ShopDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({"UI/AlphaBG", kTemplate});
    StatEvent::ShopOpenTimes.Trigger(StatEvent::ShopOpenTimes.Times());
}

void ShopDialog::Serialize(engine::Fields& f) {
    f("countDown", countDown);
    f("goodItemADs", goodItemADs);
    f("extraRewardText", extraRewardText);
    f("watchCountText", watchCountText);
    f("progressImg", progressImg);
    f("receiveBtnBg", receiveBtnBg);
}

void ShopDialog::Awake() {
    engine::Ref<ShopDialog> self(this);
    // Made here so that OnEnable and OnDisable can register and remove the same object.
    watchAd_ = GameClient::EventListener(
        [self](const GameClient::ClientEvent& e, const std::optional<GameClient::EventArgs>& a) {
            if (ShopDialog* dialog = self.get()) dialog->WatchAD(e, a);
        });
    if (receiveBtnBg) {
        receiveBtnBg->onClick.AddListener([self] {
            if (ShopDialog* dialog = self.get()) dialog->AdExtraClick();
        });
    }
}

void ShopDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    if (GameClient::AdsModule* ads = Ads()) ads->ShowBanner("");
    if (extraRewardText) extraRewardText->SetText(std::to_string(GameData::AdExtraReward));
    if (receiveBtnBg) {
        // The button's own colour must be read before SetProgress, which may paint the image grey;
        // read later, the grey would be kept as the ready colour.
        if (auto* image = receiveBtnBg->gameObject()->GetComponent<engine::Image>()) _originBtnColor = image->color();
    }
    SetProgress();
    StartRoutine(CountDown(), "countDown");
    if (DataStorage* storage = DataStorage::Ins()) storage->isinshop = true;
}

void ShopDialog::OnEnable() { EventManage::WatchAD.Register(watchAd_); }
void ShopDialog::OnDisable() { EventManage::WatchAD.Remove(watchAd_); }

void ShopDialog::OnDestroy() {
    if (DataStorage* storage = DataStorage::Ins()) storage->isinshop = false;
    if (GameClient::AdsModule* ads = Ads()) ads->HideBanner();
}

// Does a full pass before its first wait, so tiles and clock are filled as soon as it starts, then
// repeats after each second.
engine::Routine ShopDialog::CountDown() {
    while (true) {
        for (const auto& tile : goodItemADs) {
            if (tile) tile->Init();
        }
        // Seconds to the next multiple of 86400 on TimeUtil's clock: at 82800 seconds into the
        // day, 3600 are left, shown as "01:00:00".
        if (countDown) countDown->SetText(TimeUtil::FormatTime(86400 - TimeUtil::Timestamp() % 86400, "HH:mm:ss"));
        co_await engine::Wait(1);
    }
}

void ShopDialog::WatchAD(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) { SetProgress(); }

// Draws the shared counter: 3 videos give "3/6" and a bar moving to 0.5 within 0.3 s. The count is
// not capped, so 7 unclaimed videos read "7/6". Without a DataStorage it shows 0.
void ShopDialog::SetProgress() {
    DataStorage* storage = DataStorage::Ins();
    const int32_t count = storage ? storage->_watchCount : 0;
    if (watchCountText) watchCountText->SetText(StringFormat::Format("{0}/{1}", {count, MaxWatchCount}));
    if (progressImg) engine::UiTweens::FillAmount(progressImg.get(), float(count) / float(MaxWatchCount), 0.3f);
    if (receiveBtnBg) {
        // For whole numbers the same as count >= MaxWatchCount, the border AdExtraClick uses: 5 is
        // not enough, 6 is.
        const bool ready = count > MaxWatchCount - 1;
        receiveBtnBg->SetInteractable(ready);
        if (auto* image = receiveBtnBg->gameObject()->GetComponent<engine::Image>()) {
            image->SetColor(ready ? _originBtnColor : engine::Color{0.5f, 0.5f, 0.5f, 1});
        }
    }
}

void ShopDialog::AdExtraClick() {
    DataStorage* storage = DataStorage::Ins();
    GameData* data = GameData::Ins();
    // Checked at the tap: the button's state may lag behind the counter.
    if (!storage || !data || storage->_watchCount < MaxWatchCount) return;
    // Subtracts and does not reset, so surplus videos count towards the next bonus: 8 leaves 2,
    // and 12 pays twice.
    storage->_watchCount -= MaxWatchCount;
    // Redrawn after the subtraction, so the button goes grey unless another full set remains.
    SetProgress();
    data->ChangeDiamond(GameData::AdExtraReward);
    CommonTip::Show(LocalizedUtil::T("DIAMONDITEM_GETDIAMONDS", GameData::AdExtraReward));
    StatEvent::Diamond.Trigger(StatParams{{"获得宝箱额外钻石", GameData::AdExtraReward}});
}

}  // namespace UI
