/*
 * Shows the candy held and sells the next offer of each exchange row. ChristmasData knows the
 * candy and how many offers of a row were bought, AcExchangeData the offers, where left is the
 * reward and right the price in candy. A click arrives by method name in OnEventDelegate;
 * OnExchangeButtonClick looks up the offer, pays through Buy, grants the reward and raises
 * zhuziExChangeFin. ChrBoardSet draws its rows from the same two sources.
 */
#include "activities/festival/ChrActivityDialog.h"

#include "activities/festival/ChristmasMod.h"
#include "activities/keep/KeepActivityTaskDialog.h"
#include "activities/keep/KeepRules.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataConfig.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/GameTip.h"
#include "game/data/Utils.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(ChrActivityDialog, "ChrActivityDialog");
ENGINE_REGISTER_COMPONENT(ChrBoardSet, "ChrBoardSet");

namespace {

const AcExchangeData* Table() {
    DataConfig* config = DataConfig::Ins();
    return config ? config->GetAcExchangeDataChr() : nullptr;
}

}  // namespace

void ChrActivityDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("ChrActivityDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({"UI/AlphaBG", kTemplate});
}

bool ChrActivityDialog::CanExchange() {
    ChristmasData* data = ChristmasMod::Data();
    const AcExchangeData* table = Table();
    if (!data || !table) return false;
    for (int32_t row = 0; row < ChristmasData::kRows; ++row) {
        const AcExchangeData::Offer offer = table->Next(row, data->GetChrRewardGet(row));
        // A row whose offer has a negative reward does not count. The price may equal the candy
        // held: 30 candy is enough for an offer of 30.
        if (offer.left >= BigInteger(0) && data->CandyNum() >= offer.right) return true;
    }
    return false;
}

void ChrActivityDialog::Serialize(engine::Fields& f) { f("candyCount", candyCount); }

bool ChrActivityDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) {
    if (method == "OnExchangeButtonClick") OnExchangeButtonClick(KeepParameter(parameters));
    else if (method == "Back") Back();
    else return false;
    return true;
}

void ChrActivityDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    WriteCandy();
}

void ChrActivityDialog::OnEnable() {
    // Enabling twice without a disable between must not add the listener again; OnDisable clears
    // the list, so the next enable adds it anew.
    if (!listeners_.empty()) return;
    engine::Ref<ChrActivityDialog> self(this);
    listeners_.Add(EventManage::CandyNumChange, [self](const auto&) {
        if (self) self->WriteCandy();
    });
}

void ChrActivityDialog::WriteCandy() {
    ChristmasData* data = ChristmasMod::Data();
    if (candyCount) candyCount->SetText("\u00d7 " + std::to_string(data ? data->CandyNum() : 0));
}

void ChrActivityDialog::OnExchangeButtonClick(int32_t index) {
    ChristmasData* data = ChristmasMod::Data();
    const AcExchangeData* table = Table();
    if (!data || !table) return;
    // The number of offers bought is also the position of the next one: after two purchases Find
    // is asked for offer 2. A row outside the four gives -1 and ends the click without a tip.
    const int32_t k = data->GetChrRewardGet(index);
    if (k == -1) return;
    const AcExchangeData::Offer* offer = table->Find(index, k);
    // The row has no offer at that position; the player gets a tip and no candy is taken.
    if (!offer) {
        ShowGameTip(LocalizedUtil::T("KEEPACTIVITYDIALOG_GETPANDAINMAIN"));
        return;
    }
    if (data->CandyNum() < offer->right) {
        ShowGameTip(LocalizedUtil::T("tangguobuzu"));
        return;
    }
    // The reward is only handed out below, after Buy has returned true, so a refused purchase
    // grants nothing.
    const BigInteger reward = offer->left;
    // The counter and the candy are stored and committed together.
    if (!data->Buy(index, offer->right)) return;
    GameData* game = GameData::Ins();
    switch (index) {
        case 0:
        case 2:
            if (game) game->ChangeLove(reward);
            ShowGameTip(KeepRules::RewardTip("KEEPACTIVITYDIALOG_ONEXCHANGEBUTTONCLICK_1", reward));
            break;
        case 1:
            if (game) game->ChangeCoin(reward);
            ShowGameTip(KeepRules::RewardTip("KEEPACTIVITYDIALOG_ONEXCHANGEBUTTONCLICK", reward));
            break;
        case 3:
            // Love and coins take the reward as a BigInteger, but diamonds take an int32, so the
            // rewards of row 3 must fit into one.
            if (game) game->ChangeDiamond(reward.ToInt32());
            ShowGameTip(KeepRules::RewardTip("KEEPACTIVITYDIALOG_ONEXCHANGEBUTTONCLICK_2", reward));
            break;
        default: break;
    }
    // Buy has already raised CandyNumChange; writing the text here as well keeps it right without
    // relying on the listener.
    WriteCandy();
    // Raised last, when the counter, the candy and the currency have changed, so listeners read
    // the state after the purchase.
    EventManage::zhuziExChangeFin.Trigger();
}

void ChrActivityDialog::Back() {
    // Closes the group that holds this object, not the object alone.
    if (ModMenu* root = ModMenu::Ins())
        if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

// --- rows ---

void ChrBoardSet::Init() {
    ChristmasData* data = ChristmasMod::Data();
    const AcExchangeData* table = Table();
    if (!table) return;
    // Without the festival's data the rows are still drawn, as if nothing was bought and no candy
    // held.
    FillExchangeRows(*table, [data](int32_t row) { return data ? data->GetChrRewardGet(row) : 0; },
                     data ? data->CandyNum() : 0, rewards, zhuzis, {0.69f, 0.54f, 0.41f, 1}, {1, 0.2f, 0.2f, 1});
}

}  // namespace UI
