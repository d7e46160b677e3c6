/*
 * Turns a landed fish into a payment and a filled-in dialog. Show passes the fish to the dialog
 * stack, and OnUIShowArgs settles which fish counts, rolls its length, fills the widgets and then
 * pays through SendReward. ComputeReward holds the arithmetic and touches no player data, while
 * SendReward credits the result. The stored fish and length are kept so that GetAgain can pay
 * again without a new roll. The closed_ flag gates the video payment and the message that lets the
 * fishing board go on.
 */
#include "minigames/fishing/FishGetDialog.h"

#include <cmath>

#include "client/analytics/StatEvent.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/EconomyHooks.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/GameTip.h"
#include "game/data/Utils.h"
#include "minigames/fishing/FishingBoard.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Localization::StringFormat;

ENGINE_REGISTER_COMPONENT(FishGetDialog, "FishGetDialog");

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Yields a default BigInteger while no GameData exists, so a love reward can still be computed.
BigInteger LoveByTime(int64_t seconds, double gain) {
    const GameData* data = GameData::Ins();
    return data ? data->GetLoveByTime(seconds, gain) : BigInteger();
}

}  // namespace

FishGetDialog::Reward FishGetDialog::ComputeReward(const FishData& fish, float length) {
    Reward reward;
    reward.type = fish.AwardType;
    const bool isFish = fish.FishType == FishType::Fish;
    // Guards both divisions by the length range below, where equal lengths would give a zero
    // divisor.
    const bool ranged = fish.MaxLength > fish.MinLength;
    switch (fish.AwardType) {
        case AwardType::Diamond: {
            const float mi = std::trunc(fish.MinValue);
            const float ma = std::trunc(fish.MaxValue);
            float amount = ma;
            // Interpolates down from the maximum. With values 2 to 10 and lengths 20 to 40, a
            // length of 30 gives (30 - 40) / 20 * 8 + 10 = 6. The cast below then drops any
            // fraction.
            if (isFish && ranged) amount = (length - fish.MaxLength) / (fish.MaxLength - fish.MinLength) * (ma - mi) + ma;
            reward.amount = BigInteger(static_cast<int64_t>(amount));
            break;
        }
        case AwardType::Coins:
        case AwardType::Heart: {
            // Coins and love share one formula and differ only in the income source picked here.
            auto income = [&](int64_t seconds, double gain) {
                return fish.AwardType == AwardType::Coins ? EconomyHooks::GetEarningByTime(seconds, gain) : LoveByTime(seconds, gain);
            };
            // The base part is paid at gain 1 whatever the length, and it is all that a catch of
            // another type than Fish gets.
            reward.amount = income(static_cast<int64_t>(fish.MinValue), 1);
            if (isFish) {
                const float gain = ranged ? (length - fish.MinLength) / (fish.MaxLength - fish.MinLength) : 1.0f;
                // The extra part has a fixed number of seconds and a gain that grows with length.
                // With values 60 and 300 and a fish halfway through its range, this adds the
                // income for 240 seconds at gain 0.5.
                reward.amount = reward.amount + income(static_cast<int64_t>(fish.MaxValue - fish.MinValue), gain);
            }
            break;
        }
        case AwardType::Key: reward.amount = BigInteger(static_cast<int64_t>(fish.MinValue)); break;
    }
    return reward;
}

void FishGetDialog::Show(FishDataPtr fishData, MapArea mapArea) {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("FishGetDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({"UI/AlphaBG", kTemplate}, {std::move(fishData), mapArea});
}

void FishGetDialog::Serialize(engine::Fields& f) {
    f("nameLabel", nameLabel);
    f("lengthLabel", lengthLabel);
    f("prizeLabel", prizeLabel);
    f("goldkey", goldkey);
    f("fishIcon", fishIcon);
    f("QualityObj", QualityObj);
    f("Price", Price);
    f("heartObj", heartObj);
    f("diamondObj", diamondObj);
    f("coinObj", coinObj);
    f("goldObj", goldObj);
    f("doubleBtn", doubleBtn);
}

void FishGetDialog::OnUIShowArgs(FishDataPtr fishData, MapArea area) {
    // Cleared on each opening, because a dialog still marked closed would refuse GetAgain and skip
    // the board's notice in OnUIClose.
    closed_ = false;
    mapArea = area;
    GameData* data = GameData::Ins();
    FishDataPtr fish = std::move(fishData);
    if (data && !data->FishingGuide) {
        // The first catch of a player's life is a golden one.
        FishMod* mod = FishMod::Ins();
        // When the tables hold no golden fish, the landed one stays.
        if (FishDataPtr golden = mod ? mod->GetRandomRareFishByFirstFishing() : nullptr) fish = golden;
        // Set even if no golden fish was found, so the swap is tried once. FishManager::Update
        // reads the same flag and counts lost contact only after it is set.
        data->FishingGuide = true;
    }
    _fishData = fish;
    // Leaving _fishData null makes SendReward and GetAgain do nothing, so an empty dialog cannot
    // pay.
    if (!fish) {
        engine::Log::Error("FishGetDialog: opened without a fish");
        return;
    }
    // Raised after the golden swap, so listeners get the fish that is shown and paid.
    EventManage::FishTask.Trigger(GameClient::EventArgs{area, fish});
    if (nameLabel) nameLabel->SetText(LocalizedUtil::T(fish->name));
    if (DataStorage* storage = DataStorage::Ins()) storage->AddTujianTimesByName(fish->name);

    // The roll must come before SendReward, which derives the amount from it. Catches that are not
    // of type Fish get a length too, but it stays hidden and does not affect their reward.
    randomLength = engine::Random::Default().Range(fish->MinLength, fish->MaxLength);
    if (lengthLabel) {
        lengthLabel->gameObject()->SetActive(fish->FishType == FishType::Fish);
        lengthLabel->SetText(LocalizedUtil::T("UI_FISHGETDIALOG_ONUISHOW", randomLength));
    }
    if (QualityObj && fish->Rare <= 5) {
        engine::Transform* stars = QualityObj->transform();
        // Child i stands for star i + 1: a rarity of 3 turns on children 0, 1 and 2 and turns the
        // rest off. Rarities above 5 skip this, since the stars' parent is hidden for them further
        // down.
        for (size_t i = 0; i < stars->childCount(); ++i)
            stars->GetChild(i)->gameObject()->SetActive(static_cast<int32_t>(i) <= fish->Rare - 1);
    }
    if (fishIcon) {
        engine::SpriteRef sprite;
        // The atlases are tried in this order and the first one holding a sprite under the fish's
        // name wins. If none does, the icon is given an empty sprite.
        for (const char* name : {"Fish", "alga", "rubbish", "Atlas/Sprites"}) {
            if (auto atlas = engine::Resources::LoadAtlas(name)) sprite = atlas->GetSprite(fish->name);
            if (sprite) break;
        }
        fishIcon->SetSprite(sprite);
        fishIcon->SetNativeSize();
    }
    SetShown(goldObj, fish->WheGol);
    SetShown(heartObj, fish->AwardType == AwardType::Heart);
    SetShown(diamondObj, fish->AwardType == AwardType::Diamond);
    SetShown(coinObj, fish->AwardType == AwardType::Coins);
    if (doubleBtn) doubleBtn->gameObject()->SetActive(fish->Rare > 5);
    if (QualityObj && QualityObj->transform()->parent()) QualityObj->transform()->parent()->gameObject()->SetActive(fish->Rare < 6);
    // Rarity 6 swaps the price display for the golden key label; SendReward writes that label only
    // for a Key award.
    if (goldkey) goldkey->gameObject()->SetActive(fish->Rare == 6);
    SetShown(Price, fish->Rare != 6);
    SendReward(true);
    DataStorage* storage = DataStorage::Ins();
    if (storage && !storage->HasYindaojianjitujian) {
        // The flag is set before the event goes out, so a later opening does not raise it again.
        storage->HasYindaojianjitujian = true;
        EventManage::Yindaodianjitujian.Trigger();
    }
}

void FishGetDialog::SendReward(bool labels) {
    if (!_fishData) return;
    // Worked out afresh from the stored fish and length, so the opening payment and a video
    // payment rest on the same roll.
    const Reward reward = ComputeReward(*_fishData, randomLength);
    GameData* data = GameData::Ins();
    switch (reward.type) {
        case AwardType::Diamond: {
            // Diamonds and keys are credited as 32-bit counts, whereas coins and love stay
            // BigInteger and are shortened only for display.
            const int32_t amount = reward.amount.ToInt32();
            if (labels && prizeLabel) prizeLabel->SetText("x" + std::to_string(amount));
            if (data) data->ChangeDiamond(amount);
            ShowGameTip(LocalizedUtil::T("DIAMONDITEM_GETDIAMONDS", amount));
            break;
        }
        case AwardType::Coins: {
            const std::string text = Utils::FormatBigInt(reward.amount);
            if (labels && prizeLabel) prizeLabel->SetText("x" + text);
            if (data) data->ChangeCoin(reward.amount);
            ShowGameTip(LocalizedUtil::T("GetCoins", text));
            break;
        }
        case AwardType::Heart: {
            const std::string text = Utils::FormatBigInt(reward.amount);
            if (labels && prizeLabel) prizeLabel->SetText("x" + text);
            if (data) data->ChangeLove(reward.amount);
            ShowGameTip(LocalizedUtil::T("GetLoves", text));
            break;
        }
        case AwardType::Key: {
            const int32_t count = reward.amount.ToInt32();
            if (labels && goldkey) goldkey->SetText(StringFormat::Format("x{0}", {count}));
            if (DataStorage* storage = DataStorage::Ins()) storage->AddGoldenKey(count);
            ShowGameTip(LocalizedUtil::T("UI_FISHGETDIALOG_SENDREWARD", count));
            break;
        }
    }
}

void FishGetDialog::GetAgain() {
    if (!_fishData || closed_) return;
    engine::Ref<FishGetDialog> self(this);
    // The video finishes later, when the dialog may be gone or closed, so the callback reaches it
    // through a Ref and checks both before paying. It passes false because the prize labels
    // already show the amount.
    Utils::ShowVideo(engine::Ref<engine::Object>(gameObject()), [self] {
        FishGetDialog* dialog = self.get();
        // Paid only while the dialog is still open.
        if (dialog && !dialog->closed_) dialog->SendReward(false);
    });
}

void FishGetDialog::Back() {
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    // Closes the whole group the dialog belongs to, which Show opened together with its
    // background.
    if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

void FishGetDialog::OnUIClose() {
    // A repeated close must not tell the board to continue fishing twice.
    if (closed_) return;
    closed_ = true;
    if (FishingBoard* board = FishingBoard::Ins()) board->OnBackContinueFishing();
}

// Returning false tells the caller that the method name is not one of this dialog's.
bool FishGetDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "GetAgain") GetAgain();
    else if (method == "Back") Back();
    else return false;
    return true;
}

}  // namespace UI
