/*
 * Keeps the ticker in step with the daily chain by redrawing on demand. Start draws once and then
 * subscribes Fill to the chain's TaskProgress, so later redraws are driven by that event until
 * OnDestroy unsubscribes. Fill reads the current task afresh and compares it with the one
 * remembered from the last call, to redo the costly text layout just when the task changes.
 */
#include "activities/tasks/TaskTip.h"

#include <string>

#include "activities/tasks/DailyTask.h"
#include "activities/tasks/DailyTaskDialog.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/widgets/MoveText.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(TaskTip, "TaskTip");

void TaskTip::Serialize(engine::Fields& f) {
    f("unCompleteObj", unCompleteObj);
    f("completeObj", completeObj);
    f("taskDes1", taskDes1);
    f("taskDes2", taskDes2);
    f("progressText", progressText);
    f("progressImg", progressImg);
    f("moveText", moveText);
}

bool TaskTip::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "TipClick") return false;
    TipClick();
    return true;
}

void TaskTip::Start() {
    Fill();
    DailyTask* tasks = DailyTask::Ins();
    if (!tasks || listening_) return;
    engine::Ref<TaskTip> self(this);
    // The listener is kept in a member because OnDestroy has to hand the same delegate to Remove.
    // It looks the tip up through the reference on each call and does nothing once that is null.
    progressListener_ = GameClient::Delegate<>([self] {
        if (TaskTip* tip = self.get()) tip->Fill();
    });
    tasks->TaskProgress.Add(progressListener_);
    listening_ = true;
}

void TaskTip::OnDestroy() {
    if (listening_)
        if (DailyTask* tasks = DailyTask::Ins()) tasks->TaskProgress.Remove(progressListener_);
    listening_ = false;
}

void TaskTip::Fill() {
    DailyTask* tasks = DailyTask::Ins();
    const TaskInfo* info = tasks ? tasks->CurrentInfo() : nullptr;
    if (!info || tasks->TaskAllComplete) {
        gameObject()->SetActive(false);
        return;
    }
    const bool complete = info->IsComplete();
    if (unCompleteObj) unCompleteObj->SetActive(!complete);
    if (completeObj) completeObj->SetActive(complete);
    // A task that completes while the tip is up just swaps the two objects. The first fill goes on
    // even for a complete task, since the labels hold nothing of it yet.
    if (!complete || !_isLoad) {
        if (info != _info) {
            const std::string text = info->DetailText();
            for (engine::Text* des : {taskDes1.get(), taskDes2.get()}) {
                if (!des) continue;
                des->SetText(text);
                if (auto* rect = dynamic_cast<engine::RectTransform*>(des->transform()))
                    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
            }
            // The row is rebuilt after both labels have their new size, and the marquee measures
            // its tile last, from the finished layout.
            if (moveText) {
                if (auto* row = dynamic_cast<engine::RectTransform*>(moveText->transform()))
                    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
                moveText->GetTileSize();
            }
        }
        if (progressText) progressText->SetText(std::to_string(info->Progress) + "/" + std::to_string(info->Data.Target));
        if (progressImg) progressImg->SetFillAmount(info->ProgressRate());
    }
    _info = info;
    _isLoad = true;
}

void TaskTip::TipClick() { DailyTaskDialog::Show(); }

}  // namespace UI
