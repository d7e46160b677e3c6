/*
 * Lets the player choose an outing mode for a play place and starts it if there is enough power.
 * Show passes the place and animal through ModMenu to OnUIShowArgs, which fills the place's name
 * and icon, loads the modes and shows the first. The arrows move cur_choose_index and redraw.
 * Starting takes the power, hands the mode and the place's index to the InteractiveBoard and
 * closes the dialog.
 */
#include "world/animals/ChooseAnimalPlayPosDialog.h"

#include <any>
#include <exception>
#include <string>

#include "client/analytics/StatEvent.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/modules/BaseModJson.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "game/lands/LandInfo.h"
#include "world/animals/AnimalPlayPos.h"
#include "world/animals/InteractiveBoard.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/PowerNotEnoughDialog.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(ChooseAnimalPlayPosDialog, "ChooseAnimalPlayPosDialog");

void ChooseAnimalPlayPosDialog::Show(AnimalPlayPos* place, engine::GameObject* animal) {
    // The arguments keep the order and pointer types of OnUIShowArgs, because std::any gives a
    // value back only as the exact type stored.
    if (ModMenu* root = ModMenu::Ins()) root->Overlay({"UI/AlphaBG", kTemplate}, {std::any(place), std::any(animal)});
}

void ChooseAnimalPlayPosDialog::Serialize(engine::Fields& f) {
    f("placeName", placeName);
    f("placeIcon", placeIcon);
    f("playTimeText", playTimeText);
    f("likabilityText", likabilityText);
    f("loveValueText", loveValueText);
    f("powerReduceText", powerReduceText);
}

bool ChooseAnimalPlayPosDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "OnLeftButtonClick") OnLeftButtonClick();
    else if (method == "OnRightButtonClick") OnRightButtonClick();
    else if (method == "OnStartGoToPlayBtnClick") OnStartGoToPlayBtnClick();
    else return false;
    return true;
}

std::vector<PlayInfo> ChooseAnimalPlayPosDialog::ReadModes() {
    std::vector<PlayInfo> out;
    try {
        const auto rows = BaseModJson::GetLocalJson("AnimalPlayInfo")->Get("AnimalPlayInfo.Values")->AsArray();
        for (int32_t i = 0; i < rows->Count(); ++i) {
            const auto row = (*rows)[i]->AsArray();
            out.emplace_back((*row)[0]->AsInt(), (*row)[1]->AsInt(), (*row)[2]->AsInt(), (*row)[3]->AsInt());
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[ChooseAnimalPlayPosDialog] the table \"AnimalPlayInfo\" does not read: ") + e.what());
        // An exception may come after some rows were added. Dropping them gives callers the whole
        // table or an empty list, not a part of it.
        out.clear();
    }
    return out;
}

void ChooseAnimalPlayPosDialog::OnUIShowArgs(AnimalPlayPos* place, engine::GameObject* animal) {
    place_ = engine::Ref<AnimalPlayPos>(place);
    animal_ = engine::Ref<engine::GameObject>(animal);
    if (place) {
        // A place whose land was not found leaves the name label as it was.
        if (placeName && place->landInfo) placeName->SetText(place->landInfo->Name());
        if (placeIcon) {
            placeIcon->SetSprite(GameData::GetLandIcon(place->ownLandIndex));
            placeIcon->SetNativeSize();
        }
    }
    modes = ReadModes();
    cur_choose_index = 0;
    ShowMode();
}

void ChooseAnimalPlayPosDialog::ShowMode() {
    // With an empty table index 0 is already out of range, so the texts stay untouched.
    if (cur_choose_index < 0 || cur_choose_index >= static_cast<int>(modes.size())) return;
    const PlayInfo& mode = modes[static_cast<size_t>(cur_choose_index)];
    if (playTimeText) playTimeText->SetText(std::to_string(mode.playTime) + LocalizedUtil::T("Minute"));
    if (likabilityText) likabilityText->SetText("+" + std::to_string(mode.likability));
    const int32_t perMinute = ModAnimals::Ins() ? ModAnimals::Ins()->LoveAmountPerMinute() : 0;
    // This is the same product that GetPlayLikabilityReward pays: loveHeart 10 at 150 per minute
    // shows 1500. The rate is read again at payment, so a rate that changed in between changes the
    // sum paid.
    if (loveValueText) loveValueText->SetText("+" + Utils::FormatBigInt(BigInteger(mode.loveHeart) * BigInteger(perMinute)));
    if (powerReduceText) powerReduceText->SetText("-" + std::to_string(mode.reducePower));
}

void ChooseAnimalPlayPosDialog::OnLeftButtonClick() {
    if (cur_choose_index <= 0) return;
    --cur_choose_index;
    ShowMode();
}

void ChooseAnimalPlayPosDialog::OnRightButtonClick() {
    // Both limits are needed: with five rows the index stops at 2, the last entry of the
    // statistics arrays, and with two rows it stops at 1. An empty table makes the second limit
    // -1, so the index stays at 0.
    if (cur_choose_index >= kModes - 1 || cur_choose_index >= static_cast<int>(modes.size()) - 1) return;
    ++cur_choose_index;
    ShowMode();
}

void ChooseAnimalPlayPosDialog::OnStartGoToPlayBtnClick() {
    // Once an outing has started, another press returns here, so the power is not taken twice
    // while the dialog closes. The size test covers an empty table.
    if (started_ || cur_choose_index >= static_cast<int>(modes.size())) return;
    const PlayInfo mode = modes[static_cast<size_t>(cur_choose_index)];
    // The events and their names are parallel arrays indexed by the chosen mode, so their order
    // must match, and a change of kModes needs both extended.
    static const GameClient::StatEvent* const kStats[kModes] = {&GameClient::StatEvent::Playt1Times, &GameClient::StatEvent::Playt2Times,
                                                                &GameClient::StatEvent::Playt3Times};
    static const char* const kNames[kModes] = {"Playt1Times", "Playt2Times", "Playt3Times"};
    ModAnimals* animals = ModAnimals::Ins();
    InteractiveBoard* board = InteractiveBoard::Ins();
    // Power equal to the cost is enough: 20 against a cost of 20 starts the outing and leaves 0.
    if (animals && animals->PowerValue() >= static_cast<float>(mode.reducePower) && board && place_) {
        started_ = true;
        animals->SetPowerValue(animals->PowerValue() - static_cast<float>(mode.reducePower));
        // The board gets seqIndex because that is the place's position in AnimalPlayController's
        // list, from which it is looked up later.
        board->AnimalPlayStart(mode, place_->seqIndex);
        if (ModMenu* root = ModMenu::Ins())
            if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
    } else {
        PowerNotEnoughDialog::Show();
    }
    // This follows both branches, so a press refused for lack of power is counted as well.
    if (cur_choose_index < kModes) kStats[cur_choose_index]->Trigger(GameClient::StatParams{{kNames[cur_choose_index], std::string("Times")}});
}

}  // namespace UI
