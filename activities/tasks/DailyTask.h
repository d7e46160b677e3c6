#pragma once
// The daily task chain: nine small tasks offered one at a time each day. Gameplay reports actions
// with AddProgress(type) and only the task on offer counts them; claiming a finished task's reward
// (or refreshing) moves the chain on, passing over tasks the park cannot do now. The chain starts
// over at the first load on a later UTC day than its stamp "FlushTask".
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "foundation/modules/BaseMod.h"
#include "game/data/GameEvent.h"
#include "game/data/Item.h"

namespace UI {

// In chain order.
enum class TaskType : int32_t {
    GiftBox = 0,
    BuyAnimal = 1,
    Produce = 2,
    EvolveLand = 3,
    UpLand = 4,
    MagicalAnimal = 5,
    TakeLove = 6,
    Photo = 7,
    GiftBoxMoreTimes = 8,
};
inline constexpr int kTaskTypeCount = 9;

// The member name of a type ("GiftBox"), empty for a value outside the enum.
std::string_view TaskTypeName(TaskType type);
// The type of a member name; false when the name is none.
bool TaskTypeFromName(std::string_view name, TaskType& type);

// One row of the table "TaskData".
struct TaskData {
    TaskType Type = TaskType::GiftBox;
    int32_t Target = 1;
    Item Reward;
};

class TaskInfo {
public:
    TaskData Data;
    int32_t Progress = 0;

    bool IsComplete() const { return Progress >= Data.Target; }
    float ProgressRate() const { return static_cast<float>(Progress) / static_cast<float>(Data.Target); }
    // "TaskDes_<type>" formatted with the target.
    std::string DetailText() const;
};

class DailyTask : public BaseMod<DailyTask> {
public:
    static constexpr const char* kSaveKey = "TaskInfo";
    static constexpr const char* kStampKey = "FlushTask";
    static constexpr const char* kTable = "TaskData";
    // More animals than this and the chain passes over buying one.
    static constexpr int32_t kMaxPeopleForBuyTask = 77;

    static DailyTask* Ins() { return ::Singleton<DailyTask>::Ins(); }

    void Load() override;
    void Save() override;

    // Counts one action of the task on offer; any other type does nothing.
    void AddProgress(TaskType type);
    // The task on offer; null when the table gave none.
    TaskInfo* CurrentInfo();
    bool IsLastTask() const { return _currentTask == TaskType::GiftBoxMoreTimes; }
    // Moves the chain on (the last task ends it for the day).
    void NextTask();
    TaskInfo* Find(TaskType type);
    const std::map<TaskType, TaskInfo>& Infos() const { return _taskInfos; }
    TaskType CurrentTask() const { return _currentTask; }
    int64_t FlushTask() const { return flushTask_; }

    // Claims the task on offer: pays it and moves on. Only a complete task of an unfinished chain pays
    // (false otherwise).
    bool ClaimCurrent();
    // Skips the task on offer (a complete one is paid first) and uses up the free refresh; refused
    // on the last task (false).
    bool RefreshCurrent();

    bool FreeRefreshTask = false;
    bool TaskAllComplete = false;
    // After each counted action and each move of the chain.
    GameEvent<> TaskProgress;

private:
    // Writes the module and the stamp and commits them.
    void Commit();

    std::map<TaskType, TaskInfo> _taskInfos;
    TaskType _currentTask = TaskType::GiftBox;
    int64_t flushTask_ = 0;
    bool loaded_ = false;
};

}  // namespace UI
