/*
 * Runs a gift popup from the pick to the payout. Show puts the dialog on the ModMenu stack, and
 * OnUIShow picks the prize into val, fixes its size and displays the half. Button taps arrive by
 * name through OnEventDelegate: Click and AdClick both end in Take, which pays through GameData,
 * while Back leaves without paying. They share done_, which OnUIShow must clear before a tap
 * counts and which Take, Back and OnUIClose set.
 */
#include "minigames/points/ShengdanlaotouDialog.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/GameTip.h"
#include "game/data/Utils.h"
#include "game/lands/LandMod.h"
#include "game/produce/ProduceMod.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(ShengdanlaotouDialog, "ShengdanlaotouDialog");

// val, _amount and done_ stay out of the fields because they belong to one showing, not to the
// dialog's layout.
void ShengdanlaotouDialog::Serialize(engine::Fields& f) {
    f("diamond", diamond);
    f("coin", coin);
    f("love", love);
    f("icon", icon);
    f("num", num);
}

void ShengdanlaotouDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("ShengdanlaotouDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({"UI/AlphaBG", kTemplate});
}

void ShengdanlaotouDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    PlumeUI::UIBehaviour::OnUIShow(args);
    done_ = false;
    // The branches below and in Take treat a value other than 0 and 1 as love, so both must change
    // together if a prize is added.
    val = engine::Random::Default().Range(0, 3);
    GameData* data = GameData::Ins();
    std::string text;
    if (val == 0) {
        if (icon) icon->SetSprite(diamond);
        // Diamonds leave _amount untouched, so it may hold an earlier showing's value; Take does
        // not read it when val is 0.
        text = std::to_string(GameData::AdReward / 2);
    } else {
        if (val == 1) {
            if (icon) icon->SetSprite(coin);
            const LandMod* lands = LandMod::Ins();
            _amount = lands ? lands->GetEarningByTime(kCoinSeconds, ProduceMod::GetFinalGain(ProduceType::GiftBoxGain, true))
                            : BigInteger();
        } else {
            if (icon) icon->SetSprite(love);
            const DataStorage* storage = DataStorage::Ins();
            // The stored reward counts on top of one box: a LoveTreasureBoxReward of 2 gives 3
            // boxes, so 3 x 3000 = 9000 seconds of love. Without storage it is one box, 3000
            // seconds.
            const double boxes = storage ? storage->LoveTreasureBoxReward + 1.0 : 1.0;
            const auto seconds = static_cast<int64_t>(boxes * static_cast<double>(kLoveSecondsPerBox));
            _amount = data ? data->GetLoveByTime(seconds, ProduceMod::GetFinalGain(ProduceType::MagicalAnimal, true))
                           : BigInteger();
        }
        // Take halves the same stored _amount, so the payout matches this text even if earnings
        // change while the dialog is open.
        text = Utils::FormatBigInt(_amount / BigInteger(2));
    }
    if (num) num->SetText(text);
}

void ShengdanlaotouDialog::OnUIClose() {
    done_ = true;
    PlumeUI::UIBehaviour::OnUIClose();
}

void ShengdanlaotouDialog::Take(bool all) {
    if (done_) return;
    // Set before paying and closing, so a second call arriving meanwhile returns at the check
    // above. Without GameData nothing is paid, but the dialog still closes.
    done_ = true;
    GameData* data = GameData::Ins();
    if (data) {
        if (val == 0) {
            const int32_t diamonds = all ? GameData::AdReward : GameData::AdReward / 2;
            data->ChangeDiamond(diamonds);
            ShowGameTip(LocalizedUtil::T("DIAMONDITEM_GETDIAMONDS", diamonds));
        } else {
            const BigInteger amount = all ? _amount : _amount / BigInteger(2);
            const std::string text = Utils::FormatBigInt(amount);
            if (val == 1) {
                data->ChangeCoin(amount);
                ShowGameTip(LocalizedUtil::T("GetCoins", text));
            } else {
                data->ChangeLove(amount);
                ShowGameTip(LocalizedUtil::T("GetLoves", text));
            }
        }
    }
    Close();
}

void ShengdanlaotouDialog::Click() { Take(false); }

void ShengdanlaotouDialog::AdClick() {
    if (done_) return;
    engine::Ref<ShengdanlaotouDialog> self(this);
    // done_ stays false while the video runs, so Click can still take the half; Take then checks
    // done_ again when the video answers.
    Utils::ShowVideo(engine::Ref<engine::Object>(this), [self] {
        if (ShengdanlaotouDialog* dialog = self.get()) dialog->Take(true);
    });
}

void ShengdanlaotouDialog::Back() {
    if (done_) return;
    done_ = true;
    Close();
}

void ShengdanlaotouDialog::Close() {
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    // Looks up the group by this dialog's own object instead of closing whatever is on top of the
    // stack.
    if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

bool ShengdanlaotouDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "Click") Click();
    else if (method == "AdClick") AdClick();
    else if (method == "Back") Back();
    else return false;
    return true;
}

}  // namespace UI
