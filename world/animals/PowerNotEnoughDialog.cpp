/*
 * Offers a rewarded video for more interaction power when the player has run out. Opening shows
 * the remaining videos, Update keeps the countdown to the next power point current, and a finished
 * video adds kRefill power, uses up one of the remaining videos and closes the dialog. The flag
 * acted_ makes the reward a single event per dialog.
 */
#include "world/animals/PowerNotEnoughDialog.h"

#include <string>

#include "client/analytics/StatEvent.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/nu/TimeUtil.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/Utils.h"
#include "world/animals/ModAnimals.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(PowerNotEnoughDialog, "PowerNotEnoughDialog");

void PowerNotEnoughDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    // Returning here also skips the statistic, so it counts openings that were really requested
    // from the menu root.
    if (!root) return;
    root->Overlay({"UI/AlphaBG", kTemplate});
    GameClient::StatEvent::NoPowerDialogsTimes.Trigger(GameClient::StatParams{{"NoPowerDialogsTimes", std::string("Times")}});
}

void PowerNotEnoughDialog::Serialize(engine::Fields& f) {
    f("todayLeftTimesText", todayLeftTimesText);
    f("countDownText", countDownText);
}

bool PowerNotEnoughDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "OnAddPowerClick") OnAddPowerClick();
    else if (method == "OnGiveUpClick") OnGiveUpClick();
    else return false;
    return true;
}

void PowerNotEnoughDialog::OnUIShow(const PlumeUI::UIArgs&) {
    // Without storage the count reads 0. With 2 left and a configured limit of 5 the text is
    // "(2/5)".
    const int32_t left = DataStorage::Ins() ? DataStorage::Ins()->shopAdAnimalIntPower : 0;
    if (todayLeftTimesText)
        todayLeftTimesText->SetText("(" + std::to_string(left) + "/" + std::to_string(DataConfig::ShopAdAnimalIntPower()) + ")");
}

void PowerNotEnoughDialog::Update() {
    ModAnimals* animals = ModAnimals::Ins();
    // At zero or below the label keeps its last text rather than showing a negative time.
    if (!animals || !countDownText || animals->NextPowerLeftTime() <= 0) return;
    // The cast drops the fraction: 125.7 seconds is formatted from 125, giving 02:05.
    countDownText->SetText(NuUtil::Util::TimeUtil::FormatTime(static_cast<int64_t>(animals->NextPowerLeftTime()), "mm:ss"));
}

void PowerNotEnoughDialog::OnAddPowerClick() {
    DataStorage* storage = DataStorage::Ins();
    // No video starts after the reward, with none remaining or while another is pending.
    if (acted_ || !storage || storage->shopAdAnimalIntPower <= 0 || Utils::VideoPending()) return;
    engine::Ref<PowerNotEnoughDialog> self(this);
    Utils::ShowVideo(engine::Ref<engine::Object>(this), [self] {
        PowerNotEnoughDialog* dialog = self.get();
        DataStorage* s = DataStorage::Ins();
        // The video runs for a while, so the conditions are tested again: the dialog may be gone
        // or the count used up by then.
        if (!dialog || dialog->acted_ || !s || s->shopAdAnimalIntPower <= 0) return;
        dialog->acted_ = true;
        GameClient::StatEvent::NoPowerDialogsAdTimes.Trigger(GameClient::StatParams{{"NoPowerDialogsAdTimes", std::string("Times")}});
        if (ModAnimals* animals = ModAnimals::Ins()) animals->AddPower(kRefill);
        s->shopAdAnimalIntPower -= 1;
        dialog->Close();
    });
}

void PowerNotEnoughDialog::OnGiveUpClick() {
    // Ignored once the reward was given, because the callback closes the dialog itself.
    if (!acted_) Close();
}

void PowerNotEnoughDialog::Close() {
    if (ModMenu* root = ModMenu::Ins())
        if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), true);
}

}  // namespace UI
