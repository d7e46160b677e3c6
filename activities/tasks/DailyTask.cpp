/*
 * Runs the day's tasks as a chain with one current task. Load builds the tasks from the table and
 * lays the saved progress over them, or starts afresh on a new day. AddProgress counts towards the
 * current task, and ClaimCurrent or RefreshCurrent moves on through NextTask and then saves.
 * TaskProgress is raised on each count and each move, so listeners can redraw.
 */
#include "activities/tasks/DailyTask.h"

#include <climits>
#include <exception>
#include <stdexcept>

#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/DataConfig.h"
#include "game/data/TimeUtil.h"
#include "game/lands/LandMod.h"
#include "json/JToken.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(DailyTask, "DailyTask");

namespace Json = Plume::Data::Json;
using Plume::Localization::LocalizedUtil;
using Plume::Security::PlayerPrefsAES;

namespace {

// Indexed by the TaskType value and also used as member names in the saved JSON: a changed name
// loses that task's saved progress, and a changed order pairs names with the wrong types.
constexpr std::string_view kTypeNames[] = {"GiftBox",       "BuyAnimal", "Produce", "EvolveLand",      "UpLand",
                                           "MagicalAnimal", "TakeLove",  "Photo",   "GiftBoxMoreTimes"};
static_assert(std::size(kTypeNames) == kTaskTypeCount);

void Error(const std::string& message) { engine::Log::Error("[DailyTask] " + message); }

int32_t IntCell(const Json::JTokenPtr& row, std::string_view column) {
    const auto cell = row ? (*row)[column] : nullptr;
    if (!cell || !cell->IsNumber()) throw std::invalid_argument("column \"" + std::string(column) + "\" is no number");
    return cell->OptInt(0);
}

bool BoolMember(const Json::JTokenPtr& doc, std::string_view name) {
    const auto cell = doc && doc->IsObject() ? (*doc)[name] : nullptr;
    return cell && cell->IsBool() && cell->OptBool(false);
}

}  // namespace

std::string_view TaskTypeName(TaskType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value < kTaskTypeCount ? kTypeNames[value] : std::string_view();
}

// On an unknown name type keeps the value it had, so the result must be checked first.
bool TaskTypeFromName(std::string_view name, TaskType& type) {
    for (int i = 0; i < kTaskTypeCount; ++i) {
        if (kTypeNames[i] == name) {
            type = static_cast<TaskType>(i);
            return true;
        }
    }
    return false;
}

// The text key is built from the type's number, so type 2 looks up "TaskDes_2", with the target as
// its argument.
std::string TaskInfo::DetailText() const {
    return LocalizedUtil::T("TaskDes_" + std::to_string(static_cast<int>(Data.Type)), {Data.Target});
}

void DailyTask::Load() {
    _taskInfos.clear();
    int64_t stamp = 0;
    try {
        stamp = PlayerPrefsAES::GetLong(kStampKey, 0);
    } catch (const std::exception& e) {
        Error(std::string("saved \"") + kStampKey + "\" is unreadable (" + e.what() + "); a new day");
    }
    flushTask_ = stamp;
    // The same UTC day as the last restart (or a clock set back before it): the saved chain holds.
    const bool newDay = stamp == 0 || TimeUtil::TodayStamp() > stamp;
    // On a new day an empty document stands in for the save, so the code below reads each progress
    // as 0, both flags as false and the current task as GiftBox.
    const Json::JTokenPtr doc = newDay ? Json::JObject::New() : GetJson(kSaveKey);
    FreeRefreshTask = BoolMember(doc, "FreeRefreshTask");
    TaskAllComplete = BoolMember(doc, "TaskAllComplete");

    const Json::JArrayPtr rows = DataConfig::GetLocalArray(kTable);
    int row = 0;
    try {
        if (!rows) throw std::invalid_argument("the table is missing");
        for (row = 0; row < rows->Count(); ++row) {
            const auto r = (*rows)[row];
            TaskInfo info;
            const int32_t type = IntCell(r, "Type");
            if (type < 0 || type >= kTaskTypeCount) throw std::invalid_argument("\"Type\" is no task type");
            info.Data.Type = static_cast<TaskType>(type);
            if (_taskInfos.count(info.Data.Type)) throw std::invalid_argument("a second row of type " + std::to_string(type));
            info.Data.Target = IntCell(r, "Target");
            if (info.Data.Target < 1) throw std::invalid_argument("\"Target\" is below 1");
            const int32_t rewardType = IntCell(r, "RewardType");
            if (rewardType < 0 || rewardType > 3) throw std::invalid_argument("\"RewardType\" is not 0 to 3");
            info.Data.Reward = Item(static_cast<ItemType>(rewardType), IntCell(r, "RewardAmount"));
            const std::string name(TaskTypeName(info.Data.Type));
            // Progress alone comes from the save; target and reward are taken from the table, so a
            // changed table also applies to a chain already under way.
            const auto member = doc && doc->IsObject() ? (*doc)[name] : nullptr;
            const auto progress = member && member->IsObject() ? (*member)["Progress"] : nullptr;
            info.Progress = progress && progress->IsNumber() ? progress->OptInt(0) : 0;
            if (info.Progress < 0) {
                Error("saved progress of \"" + name + "\" is " + std::to_string(info.Progress) + "; read as 0");
                info.Progress = 0;
            }
            _taskInfos.emplace(info.Data.Type, info);
        }
        // NextTask steps through the types by number, so a gap in the table would leave the chain
        // on a task without data.
        for (int type = 0; type < kTaskTypeCount; ++type) {
            if (!_taskInfos.count(static_cast<TaskType>(type))) {
                row = -1;
                throw std::invalid_argument("no row of type " + std::to_string(type));
            }
        }
    } catch (const std::exception& e) {
        Error(std::string("table \"") + kTable + "\"" + (row >= 0 ? " row " + std::to_string(row) : std::string()) + ": " +
              e.what() + "; no daily tasks");
        // All or nothing: with no tasks CurrentInfo returns null, so AddProgress counts nothing
        // and ClaimCurrent pays nothing.
        _taskInfos.clear();
    }

    _currentTask = TaskType::GiftBox;
    const auto current = doc && doc->IsObject() ? (*doc)["CurrentTask"] : nullptr;
    if (current && current->IsNumber()) {
        const int32_t saved = current->OptInt(0);
        if (saved >= 0 && saved < kTaskTypeCount) {
            _currentTask = static_cast<TaskType>(saved);
        } else {
            Error("saved \"CurrentTask\" " + std::to_string(saved) + " names no task; the chain starts at GiftBox");
        }
    }
    // Must be set before Commit below, because Save returns at once while it is false.
    loaded_ = true;
    if (newDay) {
        // The fresh chain and its stamp reach the disk together: a kill before the next save would
        // otherwise bring yesterday's chain back under today's stamp.
        flushTask_ = TimeUtil::Timestamp();
        Commit();
    }
}

void DailyTask::Save() {
    if (!loaded_) return;
    auto doc = Json::JObject::New();
    for (const auto& [type, info] : _taskInfos) {
        auto member = Json::JObject::New();
        member->Add("Progress", info.Progress);
        doc->Add(std::string(TaskTypeName(type)), member);
    }
    doc->Add("CurrentTask", static_cast<int32_t>(_currentTask));
    doc->Add("FreeRefreshTask", FreeRefreshTask);
    doc->Add("TaskAllComplete", TaskAllComplete);
    SaveJson(kSaveKey, *doc);
}

// Save and SetLong hand over the chain and its stamp first, then one flush writes both out.
void DailyTask::Commit() {
    Save();
    PlayerPrefsAES::SetLong(kStampKey, flushTask_);
    engine::PlayerPrefs::Save();
}

TaskInfo* DailyTask::Find(TaskType type) {
    const auto found = _taskInfos.find(type);
    return found == _taskInfos.end() ? nullptr : &found->second;
}

TaskInfo* DailyTask::CurrentInfo() { return Find(_currentTask); }

// Actions for a task that is not current are dropped, not kept for its turn. Progress may run past
// the target and stops at INT32_MAX instead of overflowing.
void DailyTask::AddProgress(TaskType type) {
    if (type != _currentTask) return;
    TaskInfo* info = CurrentInfo();
    if (!info) return;
    if (info->Progress < INT32_MAX) ++info->Progress;
    TaskProgress.Invoke();
}

void DailyTask::NextTask() {
    // The last task stays current after the chain ends; TaskAllComplete is what marks it as done.
    if (IsLastTask()) {
        TaskAllComplete = true;
        Save();
        TaskProgress.Invoke();
        return;
    }
    int next = static_cast<int>(_currentTask) + 1;
    const LandMod* lands = LandMod::Ins();
    const auto target = [this](TaskType type) {
        const TaskInfo* info = Find(type);
        return info ? info->Data.Target : 1;
    };
    // Tasks the player cannot do now are passed over. The tests follow the chain's order, so one
    // skip can lead into the next: after Produce, if neither EvolveLand nor UpLand is possible,
    // next goes from 3 to 4 to 5, MagicalAnimal. Without a LandMod nothing is skipped.
    if (next == static_cast<int>(TaskType::BuyAnimal) && lands && lands->TotalPeople() > kMaxPeopleForBuyTask) ++next;
    if (next == static_cast<int>(TaskType::EvolveLand) && lands && !lands->CanEvolveLandTask(target(TaskType::EvolveLand)))
        ++next;
    if (next == static_cast<int>(TaskType::UpLand) && lands && !lands->CanUpLandTask(target(TaskType::UpLand))) ++next;
    _currentTask = static_cast<TaskType>(next);
    TaskProgress.Invoke();
}

bool DailyTask::ClaimCurrent() {
    TaskInfo* info = CurrentInfo();
    // TaskAllComplete is tested as well because the last task remains current and complete, and
    // could otherwise be claimed again.
    if (TaskAllComplete || !info || !info->IsComplete()) {
        engine::Log::Warning("[DailyTask] no complete task to claim; nothing paid");
        return false;
    }
    // Paid before NextTask, while info is still the current task.
    info->Data.Reward.Consume(true);
    NextTask();
    Save();
    return true;
}

bool DailyTask::RefreshCurrent() {
    if (IsLastTask()) return false;
    FreeRefreshTask = true;
    // A task that is already complete still pays when it is refreshed; an unfinished one is passed
    // over without a reward.
    if (TaskInfo* info = CurrentInfo(); info && info->IsComplete()) info->Data.Reward.Consume(true);
    NextTask();
    Save();
    return true;
}

}  // namespace UI
