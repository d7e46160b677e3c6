/*
 * Shows the daily task on offer and passes the player's button presses to DailyTask, which owns
 * the chain and decides what is paid or skipped. Showing the dialog runs Fill, which reads that
 * singleton afresh. Presses arrive by method name in OnEventDelegate, and each one that changes
 * the chain ends in Fill again, so the picture follows the chain. A claim and a free refresh
 * finish at once, while the paid refresh finishes later in the video's callback.
 */
#include "activities/tasks/DailyTaskDialog.h"

#include <string>

#include "activities/tasks/DailyTask.h"
#include "client/analytics/StatEvent.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/ui/Selectable.h"
#include "foundation/localization/LocalizedUtil.h"
#include "game/data/GameTip.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "game/hud/Banner.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(DailyTaskDialog, "DailyTaskDialog");

using Plume::Localization::LocalizedUtil;

void DailyTaskDialog::Show() {
    ModMenu* root = ModMenu::Ins();
    if (!root) {
        engine::Log::Error("DailyTaskDialog.Show: no root dialog stack");
        return;
    }
    root->Overlay({"UI/AlphaBG", kTemplate});
}

void DailyTaskDialog::Serialize(engine::Fields& f) {
    f("progressImg", progressImg);
    f("rewardImg", rewardImg);
    f("btnBg", btnBg);
    f("taskDes", taskDes);
    f("progressText", progressText);
    f("rewardText", rewardText);
    f("freeRefreshBtn", freeRefreshBtn);
    f("refreshBtn", refreshBtn);
}

bool DailyTaskDialog::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method == "ReceiveReward") ReceiveReward();
    else if (method == "OnFreeRefresh") OnFreeRefresh();
    else if (method == "OnRefresh") OnRefresh();
    else return false;
    return true;
}

void DailyTaskDialog::OnUIShow(const PlumeUI::UIArgs& args) {
    PlumeUI::UIBehaviour::OnUIShow(args);
    Fill();
    Banner::Show();
}

void DailyTaskDialog::OnDestroy() { Banner::Hide(); }

void DailyTaskDialog::Fill() {
    DailyTask* tasks = DailyTask::Ins();
    // Borrowed from DailyTask and fetched again on each Fill, because a claim or a refresh puts
    // another task on offer. With no task the widgets keep what they showed before.
    _info = tasks ? tasks->CurrentInfo() : nullptr;
    if (!_info) {
        engine::Log::Error("DailyTaskDialog: no daily task on offer");
        return;
    }
    if (taskDes) taskDes->SetText(_info->DetailText());
    if (progressText) progressText->SetText(std::to_string(_info->Progress) + "/" + std::to_string(_info->Data.Target));
    // Progress 3 of target 4 shows "3/4" and fills the bar to 0.75.
    if (progressImg) progressImg->SetFillAmount(_info->ProgressRate());
    const Item& reward = _info->Data.Reward;
    if (rewardImg) {
        rewardImg->SetSprite(GameData::GetItemIcon(reward.Type));
        rewardImg->SetNativeSize();
    }
    if (rewardText) rewardText->SetText("x" + std::to_string(reward.Amount));
    // The same condition under which ClaimCurrent pays, so the button is not lit for a claim that
    // would be refused.
    const bool claimable = _info->IsComplete() && !tasks->TaskAllComplete;
    if (btnBg) {
        if (GameData* data = GameData::Ins()) btnBg->SetColor(data->BtnColor(claimable));
        if (auto* button = btnBg->gameObject()->GetComponent<engine::Button>()) button->SetInteractable(claimable);
    }
    // FreeRefreshTask is true once the free refresh is used up, so the two buttons swap and only
    // one is active at a time.
    if (freeRefreshBtn) freeRefreshBtn->SetActive(!tasks->FreeRefreshTask);
    if (refreshBtn) refreshBtn->SetActive(tasks->FreeRefreshTask);
}

void DailyTaskDialog::ReceiveReward() {
    DailyTask* tasks = DailyTask::Ins();
    TaskInfo* claimed = tasks ? tasks->CurrentInfo() : nullptr;
    if (!claimed) return;
    // Copied before the claim: ClaimCurrent moves the chain on, and the statistics below must name
    // the claimed task, not the next one. A refused claim leaves the display, the statistics and
    // the counter alone.
    const TaskData data = claimed->Data;
    if (!tasks->ClaimCurrent()) return;
    Fill();
    using GameClient::StatEvent;
    StatEvent::EntrustDialog.Trigger(GameClient::StatParams{{"委托类型", std::string(TaskTypeName(data.Type))}});
    if (data.Reward.Type == ItemType::Power)
        StatEvent::Power.Trigger(GameClient::StatParams{{"获得委托能力", data.Reward.Amount}});
    else if (data.Reward.Type == ItemType::Diamond)
        StatEvent::Diamond.Trigger(GameClient::StatParams{{"获得委托钻石", data.Reward.Amount}});
    if (DataStorage* storage = DataStorage::Ins()) {
        storage->GetDailyTaskRewardTimes += 1;
        // Tested after the increment, so the claims numbered 5, 10, 15 ask for the ad and the
        // sixth does not.
        if (storage->GetDailyTaskRewardTimes % 5 == 0) Utils::ShowInter(kInterPlacement);
    }
}

bool DailyTaskDialog::RefuseOnLastTask() {
    const DailyTask* tasks = DailyTask::Ins();
    if (!tasks || !tasks->IsLastTask()) return false;
    ShowGameTip(LocalizedUtil::T("No_More_Task"));
    return true;
}

void DailyTaskDialog::OnFreeRefresh() {
    if (RefuseOnLastTask()) return;
    RefreshTask();
}

void DailyTaskDialog::OnRefresh() {
    // Asked before the video starts, so nobody watches one only to have the refresh refused.
    if (RefuseOnLastTask()) return;
    // The callback can run after the dialog is gone, so it holds a Ref and asks it for the dialog
    // instead of keeping a raw this.
    engine::Ref<DailyTaskDialog> self(this);
    Utils::ShowVideo(engine::Ref<engine::Object>(this), [self] {
        if (DailyTaskDialog* dialog = self.get()) dialog->RefreshTask();
    });
}

void DailyTaskDialog::RefreshTask() {
    DailyTask* tasks = DailyTask::Ins();
    if (!tasks || !tasks->RefreshCurrent()) return;
    Fill();
}

}  // namespace UI
