/*
 * Runs the gift-box dialog from the offer to the payout. OnUIShowArgs fixes the type and amount,
 * and button clicks arrive by name through OnEventDelegate. Watching, declining and the free gift
 * share paid_, so just one of them can settle the dialog; the first two then close it and start
 * the type's cool-down, while the free gift only closes it. The extra-diamond bonus stands apart
 * and is limited by the watch counter alone.
 */
#include "game/hud/GiftBoxDialog.h"

#include <any>
#include <cmath>

#include "activities/guide/GuideMod.h"
#include "activities/tasks/TaskCounts.h"
#include "client/analytics/StatEvent.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Selectable.h"
#include "foundation/localization/LString.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/EventManage.h"
#include "game/data/DataStorage.h"
#include "game/data/EconomyHooks.h"
#include "game/data/GameData.h"
#include "game/data/GameTip.h"
#include "game/data/Utils.h"
#include "game/hud/Banner.h"
#include "world/animals/ModAnimals.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Localization::LString;

ENGINE_REGISTER_COMPONENT(GiftBoxDialog, "GiftBoxDialog");

namespace {

// Without the animals module the buff is 0, which BuffFactor turns into a factor of 1.
int32_t MagicalBuff(MAnimalBuffType type) {
    ModAnimals* animals = ModAnimals::Ins();
    return animals ? animals->GetCurUnlockMagicalAnimBuff(static_cast<int>(type)) : 0;
}

std::string BoxLabel(ItemType type) { return std::string(ItemTypeName(type)) + "宝箱"; }

}  // namespace

void GiftBoxDialog::Show(ItemType type) {
    if (ModMenu* root = ModMenu::Ins()) root->Overlay({"UI/AlphaBG", kTemplate}, {std::any(type)});
}

int64_t GiftBoxDialog::BuffFactor(int32_t buff) {
    // Truncation drops the fraction: a buff of 50 gives 1.5 and so 1, leaving the reward
    // unchanged, and 150 gives 2.5 and so 2.
    const float factor = 1.0f + 0.01f * static_cast<float>(buff);
    return static_cast<int64_t>(std::trunc(factor));
}

BigInteger GiftBoxDialog::RewardAmount(ItemType type) {
    switch (type) {
        case ItemType::Coin: {
            const float gain = EconomyHooks::GetFinalGain(EconomyHooks::kGiftBoxGain, true);
            // The gain enters the earnings calculation, while the box buff multiplies its result
            // as a whole number.
            return EconomyHooks::GetEarningByTime(1200, gain) *
                   BigInteger(BuffFactor(MagicalBuff(MAnimalBuffType::CoinBoxUp)));
        }
        case ItemType::Love: {
            GameData* data = GameData::Ins();
            DataStorage* storage = DataStorage::Ins();
            if (!data) return BigInteger(0);
            const float reward = storage ? storage->LoveTreasureBoxReward : 0.0f;
            // A stored reward of 0.5 gives 1.5 × 3000 = 4500 seconds; without storage the time is
            // 3000.
            const auto seconds = static_cast<int64_t>((reward + 1.0f) * 3000.0f);
            const float gain = EconomyHooks::GetFinalGain(EconomyHooks::kMagicalAnimal, true);
            return data->GetLoveByTime(seconds, gain) * BigInteger(BuffFactor(MagicalBuff(MAnimalBuffType::LoveBoxUp)));
        }
        case ItemType::Diamond: return BigInteger(GameData::AdReward);
        default: return BigInteger(0);
    }
}

void GiftBoxDialog::Serialize(engine::Fields& f) {
    f("desc1", desc1);
    f("desc2", desc2);
    f("gift", gift);
    f("magicalAnimal", magicalAnimal);
    f("box", box);
    f("adBtnObj", adBtnObj);
    f("freeBtnObj", freeBtnObj);
    f("rewardIcon", rewardIcon);
    f("progressImg", progressImg);
    f("receiveBtnBg", receiveBtnBg);
    f("rewardAmount", rewardAmount);
    f("extraRewardText", extraRewardText);
    f("watchCountText", watchCountText);
}

// These strings must match the method names in the templates. An unlisted name does nothing and
// returns false.
bool GiftBoxDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "AdClick") {
        AdClick();
    } else if (method == "NoWatchClick") {
        NoWatchClick();
    } else if (method == "FreeClick") {
        FreeClick();
    } else if (method == "AdExtraClick") {
        AdExtraClick();
    } else {
        return false;
    }
    return true;
}

void GiftBoxDialog::OnUIShowArgs(ItemType type) {
    _data = DataStorage::Ins();
    _rewardType = type;
    // Comes after _rewardType is set, since the statistic's label is built from it.
    StateEvent(true);

    // Must be saved before SetProgress, which may grey the button and later restores this colour.
    if (receiveBtnBg) _originBtnColor = receiveBtnBg->color();
    if (extraRewardText) extraRewardText->SetText(std::to_string(GameData::AdExtraReward));
    SetProgress();

    if (rewardIcon) {
        rewardIcon->SetSprite(GameData::GetItemIcon(type));
        rewardIcon->SetNativeSize();
    }
    if (gift) gift->SetActive(type == ItemType::Coin);
    if (magicalAnimal) magicalAnimal->SetActive(type == ItemType::Love);
    if (box) box->SetActive(type == ItemType::Diamond);

    std::string_view key1 = LString::Desc1_Box;
    std::string_view key2 = LString::Desc2_Box;
    if (type == ItemType::Diamond) {
        _amount = BigInteger(GameData::AdReward);
        if (rewardAmount) rewardAmount->SetText(std::to_string(GameData::AdReward));
    } else {
        // Computed once on opening, so the amount shown is the amount paid even if the earning
        // rate changes while the dialog is up.
        _amount = RewardAmount(type);
        if (rewardAmount) rewardAmount->SetText(Utils::FormatBigInt(_amount));
        key1 = type == ItemType::Coin ? LString::Desc1_Gift : LString::Desc1_MagicalAnimal;
        key2 = type == ItemType::Coin ? LString::Desc2_Gift : LString::Desc2_MagicalAnimal;
    }
    if (desc1) desc1->SetText(LocalizedUtil::T(key1));
    if (desc2) desc2->SetText(LocalizedUtil::T(key2));

    Banner::Show();

    // During the tutorial one of the two buttons is shown: the free one at the GiftBox1 step, the
    // ad one at other steps or without a guide. Afterwards the template's own state stands.
    if (!GameData::IsGuideDone) {
        GuideMod* guide = GuideMod::Ins();
        const bool free = guide && guide->CurrentGuide == GuideStep::GiftBox1;
        if (freeBtnObj) freeBtnObj->SetActive(free);
        if (adBtnObj) adBtnObj->SetActive(!free);
    }
}

void GiftBoxDialog::SetProgress() {
    const int32_t count = _data ? _data->_watchCount : 0;
    if (watchCountText)
        watchCountText->SetText(std::to_string(count) + "/" + std::to_string(MaxWatchCount));
    // Both sides are converted to float because integer division would give 0 for counts below 6;
    // 3 watches fill 0.5.
    if (progressImg)
        engine::UiTweens::FillAmount(progressImg.get(), static_cast<float>(count) / static_cast<float>(MaxWatchCount), 0.3f);
    const bool ready = count >= MaxWatchCount;
    if (receiveBtnBg) {
        GameData* data = GameData::Ins();
        // Below 6 watches the button is greyed and also made non-interactable; the fixed grey
        // serves when there is no game data.
        receiveBtnBg->SetColor(ready ? _originBtnColor : (data ? data->greyColor : engine::Color{0.5f, 0.5f, 0.5f, 1}));
        if (auto* button = receiveBtnBg->GetComponent<engine::Button>()) button->SetInteractable(ready);
    }
}

void GiftBoxDialog::AdClick() {
    if (paid_ || Utils::VideoPending()) return;
    engine::Ref<GiftBoxDialog> self(this);
    // The answer may come after the dialog is gone or after another button has settled it, so both
    // are checked again before paying.
    Utils::ShowVideo(engine::Ref<engine::Object>(this), [self] {
        GiftBoxDialog* dialog = self.get();
        if (!dialog || dialog->paid_) return;
        dialog->paid_ = true;
        // Counted before SetProgress so that the bar already includes this video.
        if (dialog->_data) dialog->_data->_watchCount += 1;
        dialog->SetProgress();
        GameData* data = GameData::Ins();
        const ItemType type = dialog->_rewardType;
        const BigInteger amount = dialog->_amount;
        if (data) {
            switch (type) {
                case ItemType::Diamond:
                    data->ChangeDiamond(GameData::AdReward);
                    ShowGameTip(LocalizedUtil::T("DIAMONDITEM_GETDIAMONDS", GameData::AdReward));
                    break;
                case ItemType::Love:
                    data->ChangeLove(amount);
                    TaskCounts::BoxReward(type);
                    ShowGameTip(LocalizedUtil::T(LString::GetLoves, Utils::FormatBigInt(amount)));
                    break;
                // Takes coins and any type without a case of its own; for the latter RewardAmount
                // gives 0.
                default:
                    data->ChangeCoin(amount);
                    ShowGameTip(LocalizedUtil::T(LString::GetCoins, Utils::FormatBigInt(amount)));
                    TaskCounts::BoxReward(type);
                    break;
            }
        }
        dialog->StateEvent(false);
        dialog->CloseAndRest();
    });
}

void GiftBoxDialog::NoWatchClick() {
    if (paid_) return;
    // Also blocks the payout of a video still pending when the player declines.
    paid_ = true;
    CloseAndRest();
}

void GiftBoxDialog::CloseAndRest() {
    CloseSelf();
    // The cool-down has to start before the event is raised: GiftBtn answers it by asking again
    // which types rest, and would otherwise still offer this one. GiftBox uses the false flag to
    // hide.
    if (GameData* data = GameData::Ins()) data->AddAdCd(_rewardType);
    EventManage::AdCdChange.Trigger(GameClient::EventArgs{_rewardType, false});
}

void GiftBoxDialog::FreeClick() {
    if (paid_) return;
    paid_ = true;
    // Pays the amount as coins whatever the reward type is, and leaves the watch counter and the
    // cool-down untouched.
    if (GameData* data = GameData::Ins()) data->ChangeCoin(_amount);
    ShowGameTip(LocalizedUtil::T(LString::GetCoins, Utils::FormatBigInt(_amount)));
    if (GuideMod* guide = GuideMod::Ins()) guide->HideGuide(GuideStep::GiftBox1, 0.2f);
    CloseSelf();
}

void GiftBoxDialog::AdExtraClick() {
    // Does not consult paid_ and leaves the dialog open, so each further claim needs another 6
    // watches. A counter of 7 drops to 1, and SetProgress then disables the button again.
    if (!_data || _data->_watchCount < MaxWatchCount) return;
    _data->_watchCount -= MaxWatchCount;
    SetProgress();
    if (GameData* data = GameData::Ins()) data->ChangeDiamond(GameData::AdExtraReward);
    ShowGameTip(LocalizedUtil::T("DIAMONDITEM_GETDIAMONDS", GameData::AdExtraReward));
    GameClient::StatEvent::Diamond.Trigger(GameClient::StatParams{{"获得宝箱额外钻石", GameData::AdExtraReward}});
    GameClient::StatEvent::TreasureBox.Trigger(GameClient::StatParams{{BoxLabel(_rewardType), std::string("获得额外钻石")}});
}

void GiftBoxDialog::StateEvent(bool enter) {
    GameClient::StatEvent::TreasureBox.Trigger(
        GameClient::StatParams{{BoxLabel(_rewardType), std::string(enter ? "进入" : "观看")}});
    // Diamonds are recorded only after a video; opening the dialog pays nothing.
    if (!enter && _rewardType == ItemType::Diamond)
        GameClient::StatEvent::Diamond.Trigger(GameClient::StatParams{{"获得宝箱钻石", GameData::AdReward}});
}

void GiftBoxDialog::CloseSelf() {
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

// Pairs with the Banner::Show in OnUIShowArgs, so the click handlers need not hide the banner
// themselves.
void GiftBoxDialog::OnDestroy() { Banner::Hide(); }

}  // namespace UI
