/*
 * Shows the days' task pairs with their claim states, handles claims, and holds the helpers shared
 * with the exchange tab. OnUIShow writes the offer line, passes every list position to InitCell
 * and starts the countdown, which OnUIClose stops. Clicks come in through OnEventDelegate; a
 * successful claim or panda purchase rewrites the affected texts and triggers RedPointAction.
 */
#include "activities/keep/KeepActivityTaskDialog.h"

#include "activities/keep/AcTotalDialog.h"
#include "activities/keep/KeepRules.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"

namespace UI {

using Plume::Localization::LocalizedUtil;

ENGINE_REGISTER_COMPONENT(KeepActivityTaskDialog, "KeepActivityTaskDialog");

void KeepTopLine(engine::Text* label, engine::Text* price) {
    DataStorage* storage = DataStorage::Ins();
    DataConfig* config = DataConfig::Ins();
    const AcExchangeData* table = config ? config->GetAcExchangeData() : nullptr;
    // The purchase count of row 0 picks its next offer. Missing storage, a missing table and no
    // offer left all end as null, which shows the second label and ×99; an offer whose right is 30
    // shows ×30.
    const AcExchangeData::Offer* offer = storage && table ? table->Find(0, storage->KeepACRewardGet.Get(0)) : nullptr;
    if (label) label->SetText(LocalizedUtil::T(offer ? "KEEPACPANNEL3SET_INIT" : "KEEPACPANNEL3SET_INIT_1"));
    if (price) price->SetText("\u00d7" + std::to_string(offer ? offer->right : 99));
}

void CloseKeepTab(engine::GameObject* tab) {
    ModMenu* root = ModMenu::Ins();
    if (!root) return;
    auto group = root->GroupOf(tab);
    // The tab's group has to be closed before TopGroup is asked for below, as until then the top
    // could be the tab itself. A centre lying deeper than the top stays open.
    if (group) root->Close(group.get(), true);
    // The centre, when it lies under the tab.
    if (auto centre = root->TopGroup())
        for (const auto& item : centre->Items)
            if (item.Instance && item.Instance->GetComponent<AcTotalDialog>()) {
                root->Close(centre.get(), true);
                // The loop has to end here, since Close may change the Items it walks.
                break;
            }
}

int32_t KeepParameter(const std::vector<std::string>& parameters) {
    if (parameters.empty()) return -1;
    // stoi throws on text that does not start with a number and on values out of range; both give
    // -1. "7" gives 7, and so does "7x".
    try {
        return std::stoi(parameters[0]);
    } catch (const std::exception&) {
        return -1;
    }
}

engine::Routine KeepCountDown(engine::Ref<engine::Text> text) {
    while (true) {
        // Writing comes before the wait so the label is filled at once. The loop has no end of its
        // own and runs until the owner stops its "countdown" routine.
        if (text) text->SetText(KeepRules::Countdown());
        co_await engine::Wait(1);
    }
}

void KeepActivityTaskDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("KeepActivityTaskDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({kTemplate});
}

void KeepActivityTaskDialog::Serialize(engine::Fields& f) {
    f("Exchange", Exchange);
    f("zhuziNeed", zhuziNeed);
    f("timeCountDown", timeCountDown);
    f("keepActivityTaskInits", keepActivityTaskInits);
}

bool KeepActivityTaskDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) {
    if (method == "OnTaskFinButtonClick") OnTaskFinButtonClick(KeepParameter(parameters));
    else if (method == "GetPanda") GetPanda();
    else if (method == "Back") Back();
    else return false;
    return true;
}

void KeepActivityTaskDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    KeepTopLine(Exchange.get(), zhuziNeed.get());
    for (size_t i = 0; i < keepActivityTaskInits.size(); ++i) InitCell(static_cast<int32_t>(i));
    StartRoutine(KeepCountDown(timeCountDown), "countdown");
}

void KeepActivityTaskDialog::OnUIClose() {
    StopRoutine("countdown");
    UIBehaviour::OnUIClose();
}

void KeepActivityTaskDialog::InitCell(int32_t i) {
    DataStorage* storage = DataStorage::Ins();
    if (!storage || i < 0 || static_cast<size_t>(i) >= keepActivityTaskInits.size()) return;
    const std::vector<KeepAcData>& rows = storage->GetKeepAcDatas();
    KeepActivityTaskInit* cell = keepActivityTaskInits[static_cast<size_t>(i)].get();
    if (!cell || static_cast<size_t>(i) >= rows.size()) return;
    const KeepAcData& row = rows[static_cast<size_t>(i)];
    // Counts are stored two per day: day index 3 reads entries 6 and 7.
    const int32_t count1 = storage->KeepAcTaskFinSit.Get(2 * i);
    const int32_t count2 = storage->KeepAcTaskFinSit.Get(2 * i + 1);
    const std::string line1 = KeepRules::TaskLine(row.rw1, count1, row.rw1FinTimes, "#8D83CB", "#D8CE61");
    const std::string line2 = KeepRules::TaskLine(row.rw2, count2, row.rw2FinTimes, "#8D83CB", "#D8CE61");
    int32_t s1 = 1;
    int32_t s2 = 1;
    // constday counts from 1 and i from 0. With constday 3, cells 0 to 2 are open and later ones
    // keep state 1 for both tasks. In an open cell a count of 2 against a target of 5 gives 2; a
    // count of 5 gives 3, or 4 once the claimed flag is set.
    if (i <= storage->constday - 1) {
        s1 = count1 < row.rw1FinTimes ? 2 : row.isrw1Fin ? 4 : 3;
        s2 = count2 < row.rw2FinTimes ? 2 : row.isrw2Fin ? 4 : 3;
    }
    cell->StateSet(s1, s2, row.rw1Reward, row.rw2Reward, line1, line2);
}

void KeepActivityTaskDialog::OnTaskFinButtonClick(int32_t dayId) {
    if (!KeepRules::Claim(dayId)) return;
    KeepTopLine(Exchange.get(), zhuziNeed.get());
    // dayId numbers single tasks, two per day, so 6 and 7 both redraw cell 3.
    InitCell(dayId / 2);
    KeepRules::ClaimDone();
    EventManage::RedPointAction.Trigger();
}

void KeepActivityTaskDialog::GetPanda() {
    BigInteger reward;
    if (!KeepRules::Pay(0, reward)) return;
    KeepTopLine(Exchange.get(), zhuziNeed.get());
    Back();
    KeepRules::Grant(0, reward);
    EventManage::RedPointAction.Trigger();
}

void KeepActivityTaskDialog::Back() { CloseKeepTab(gameObject()); }

}  // namespace UI
