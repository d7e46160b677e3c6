/*
 * Pays coins, love or diamonds for a watched video and draws the tile as ready or resting. Init
 * reads the type's cool-down from GameData and picks the look; a tap checks the cool-down again,
 * plays the video and hands the result to Reward. Reward pays, starts the next cool-down and tells
 * listeners through EventManage. The AdButtonLook helpers accept missing buttons and children, so
 * a tile with an incomplete layout still works.
 */
#include "game/shop/GoodItemAD.h"

#include "activities/tasks/TaskCounts.h"
#include "client/analytics/StatEvent.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/tools/Tools.h"
#include "foundation/ui/CommonTip.h"
#include "game/data/EventManage.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "game/shop/AdReward.h"

namespace UI {

using GameClient::StatEvent;
using GameClient::StatParams;
using Plume::Localization::LocalizedUtil;
using Plume::Localization::StringFormat;

ENGINE_REGISTER_COMPONENT(GoodItemAD, "GoodItemAD");

namespace {
const engine::Color kReadyButton{1.0f, 0.36f, 0.36f, 1};
const engine::Color kGreyButton{0.73f, 0.733f, 0.733f, 1};
const engine::Color kGreyLabel{0.33f, 0.33f, 0.33f, 1};
const engine::Color kWhite{1, 1, 1, 1};
}  // namespace

// Gives null for a missing button or an index past the last child: with one child, index 1 gives
// null.
engine::GameObject* AdButtonLook::Child(engine::Button* button, int child) {
    if (!button) return nullptr;
    engine::Transform* t = button->transform();
    return child < int(t->childCount()) ? t->GetChild(child)->gameObject() : nullptr;
}

engine::Text* AdButtonLook::Label(engine::Button* button, int child) {
    engine::GameObject* go = Child(button, child);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

// Changes the colour alone; a grey button still takes taps, so the click handler has to check the
// cool-down itself.
void AdButtonLook::Set(engine::Button* button, bool ready) {
    if (!button) return;
    if (auto* image = button->gameObject()->GetComponent<engine::Image>())
        image->SetColor(ready ? kReadyButton : kGreyButton);
}

void GoodItemAD::Serialize(engine::Fields& f) {
    f("id", id);
    f("Count", Count);
    f("AD", AD);
}

void GoodItemAD::Awake() {
    if (AD) {
        engine::Ref<GoodItemAD> self(this);
        AD->onClick.AddListener([self] {
            if (GoodItemAD* tile = self.get()) tile->AdClick();
        });
    }
}

void GoodItemAD::Start() {
    if (shouldInit) Init();
}

// Can be called repeatedly: ShopDialog does so each second. It stores the amount that Reward later
// pays for love and coins, so that payment matches the figure last shown.
void GoodItemAD::Init() {
    GameData* data = GameData::Ins();
    if (!data) return;
    const int64_t left = data->GetAdCd(id);
    // The first call draws whatever the cool-down says, as shouldInit is still true. Later, -4
    // still refreshes and -5 returns early, which leaves several one-second refreshes in which to
    // switch to the ready look.
    if (left < -4 && !shouldInit) return;
    _amount = AdReward::Amount(id);
    if (Count) Count->SetText(id == ItemType::Diamond ? _amount.ToString() : Utils::FormatBigInt(_amount));
    // In whole seconds, below 1 is the same border as the "> 0" refusal in AdClick: 1 still rests,
    // 0 is ready.
    if (left < 1) {
        ShowReady();
    } else {
        ShowCooling(left);
    }
    shouldInit = false;
}

void GoodItemAD::ShowReady() {
    AdButtonLook::Set(AD.get(), true);
    // ShowCooling hides the icon, so it has to be switched on again here.
    if (engine::GameObject* icon = AdButtonLook::Child(AD.get(), 0)) icon->SetActive(true);
    if (engine::Text* label = AdButtonLook::Label(AD.get(), 1)) {
        label->SetText(LocalizedUtil::T("GOODITEMAD_INIT"));
        label->SetColor(kWhite);
    }
}

void GoodItemAD::ShowCooling(int64_t left) {
    AdButtonLook::Set(AD.get(), false);
    if (engine::GameObject* icon = AdButtonLook::Child(AD.get(), 0)) icon->SetActive(false);
    if (engine::Text* label = AdButtonLook::Label(AD.get(), 1)) {
        label->SetText(Tools::TimeFormat(left));
        label->SetColor(kGreyLabel);
    }
}

void GoodItemAD::AdClick() {
    GameData* data = GameData::Ins();
    // The look is as old as the last Init, so the cool-down is read afresh at the tap.
    if (!data || data->GetAdCd(id) > 0) return;
    engine::Ref<GoodItemAD> self(this);
    // The video's own rule allows one at a time; a tile gone by the answer is paid nothing.
    Utils::ShowVideoFor(engine::Ref<engine::Object>(this), [self] {
        GoodItemAD* tile = self.get();
        return tile && tile->Reward();
    });
}

bool GoodItemAD::Reward() {
    GameData* data = GameData::Ins();
    DataStorage* storage = DataStorage::Ins();
    if (!data || !storage) return false;
    // Raised before WatchAD is triggered below, because ShopDialog answers that event by drawing
    // this counter.
    storage->_watchCount += 1;
    // Set while the shop dialog is open; the shop statistics below leave out videos watched from
    // elsewhere.
    const bool inShop = storage->isinshop;
    switch (id) {
        case ItemType::Diamond:
            if (inShop) StatEvent::ShopOpenADDiamondTimes.Trigger(StatEvent::ShopOpenADDiamondTimes.Times());
            data->ChangeDiamond(GameData::AdReward);
            CommonTip::Show(LocalizedUtil::T("DIAMONDITEM_GETDIAMONDS", GameData::AdReward));
            break;
        case ItemType::Love:
            if (inShop) StatEvent::ShopOpenADLoveTimes.Trigger(StatEvent::ShopOpenADLoveTimes.Times());
            data->ChangeLove(_amount);
            CommonTip::Show(LocalizedUtil::T("GetLoves", Utils::FormatBigInt(_amount)));
            break;
        case ItemType::Coin:
            if (inShop) StatEvent::ShopOpenADCoinTimes.Trigger(StatEvent::ShopOpenADCoinTimes.Times());
            data->ChangeCoin(_amount);
            CommonTip::Show(LocalizedUtil::T("GetCoins", Utils::FormatBigInt(_amount)));
            break;
        default: return false;
    }
    TaskCounts::BoxReward(id);
    EventManage::WatchAD.Trigger();
    // The new cool-down must start before AdCdChange is sent and before ShowCooling reads it;
    // otherwise the old, finished time would be shown.
    data->AddAdCd(id);
    EventManage::AdCdChange.Trigger(GameClient::EventArgs{id, false});
    StateEvent(false);
    ShowCooling(data->GetAdCd(id));
    return true;
}

// Reports the box under its type's name, as entered or as watched. A watched diamond box also
// reports the diamonds gained, while entering one does not.
void GoodItemAD::StateEvent(bool enter) {
    StatEvent::TreasureBox.Trigger(StatParams{
        {StringFormat::Format("{0}宝箱", {std::string(ItemTypeName(id))}), std::string(enter ? "进入" : "观看")}});
    if (!enter && id == ItemType::Diamond)
        StatEvent::Diamond.Trigger(StatParams{{"获得宝箱钻石", GameData::AdReward}});
}

}  // namespace UI
