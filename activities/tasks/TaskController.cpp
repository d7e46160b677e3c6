/*
 * Owns the running tasks, feeds them game events and keeps them in PlayerPrefsAES. Start loads the
 * saved tasks, then begins saving every minute and, after a second, listening. Each event goes
 * through FishTask or InterTask to TaskFin, which lets every task count, drops the finished ones
 * and reports all progress. loaded_ ties the parts together: Save does nothing until Init has set
 * it, and Add loads first when it comes early.
 */
#include "activities/tasks/TaskController.h"

#include <exception>
#include <map>

#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/tools/Pair.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"

namespace Assets::Game::Scripts::TaskSystem {

ENGINE_REGISTER_COMPONENT(TaskController, "TaskController");

using Plume::Security::PlayerPrefsAES;

namespace {

// A progress has to be strictly above this to finish a task, which leaves room for float rounding
// just below 1. At 99 of 100 a task is still running.
constexpr float kDone = 0.99f;

std::string CountKey(std::string_view className) { return std::string(TaskController::kCountPrefix) + std::string(className); }
std::string RecordKey(std::string_view className, int32_t n) {
    return std::string(TaskController::kRecordPrefix) + std::string(className) + std::to_string(n);
}

void Error(const std::string& message) { engine::Log::Error("[TaskController] " + message); }

}  // namespace

// Drives both loading and saving, so a class absent from this list is not restored. Its order is
// also the order of tasks after a load, grouped by class.
const std::vector<std::string_view>& TaskController::ClassNames() {
    static const std::vector<std::string_view> names = {"FishTaskPlace", "FishTaskPlace2", "FishTaskTarget",
                                                        "FishTaskTimes", "InteractionTask"};
    return names;
}

// A negative or unreadable count becomes 0, so the load loop skips that class and goes on with the
// others.
int32_t TaskController::SavedCount(std::string_view className) {
    const std::string key = CountKey(className);
    try {
        const int32_t count = PlayerPrefsAES::GetInt(key, 0);
        if (count >= 0) return count;
        Error("saved count \"" + key + "\" is " + std::to_string(count) + "; read as 0");
    } catch (const std::exception& e) {
        Error("saved count \"" + key + "\" is unreadable (" + e.what() + "); read as 0");
    }
    return 0;
}

void TaskController::Awake() {
    ::Singleton<TaskController>::Awake();
    // The listeners hold a Ref and ask it for the controller at each event, so they do nothing
    // once it is gone. They are kept as members because OnDestroy removes the same objects that
    // were registered.
    engine::Ref<TaskController> self(this);
    fishListener_ = GameClient::EventListener(
        [self](const GameClient::ClientEvent& event, const std::optional<GameClient::EventArgs>& args) {
            if (TaskController* controller = self.get()) controller->FishTask(event, args);
        });
    interListener_ = GameClient::EventListener(
        [self](const GameClient::ClientEvent& event, const std::optional<GameClient::EventArgs>& args) {
            if (TaskController* controller = self.get()) controller->InterTask(event, args);
        });
}

void TaskController::Start() {
    Init();
    StartRoutine(SaveEveryMinute());
    StartRoutine(ListenAfterASecond());
}

engine::Routine TaskController::SaveEveryMinute() {
    while (true) {
        co_await engine::Wait(60);
        Save();
    }
}

engine::Routine TaskController::ListenAfterASecond() {
    co_await engine::Wait(1);
    // Keeps a second run from registering twice, which would count each event double.
    if (listening_) co_return;
    UI::EventManage::FishTask.Register(*fishListener_);
    UI::EventManage::InteractionTask.Register(*interListener_);
    listening_ = true;
}

void TaskController::OnDestroy() {
    // A controller destroyed within its first second has registered nothing, so there is nothing
    // to remove.
    if (listening_) {
        UI::EventManage::FishTask.Remove(*fishListener_);
        UI::EventManage::InteractionTask.Remove(*interListener_);
        listening_ = false;
    }
    ::Singleton<TaskController>::OnDestroy();
}

// The flag is ignored, so losing and regaining focus both save.
void TaskController::OnApplicationFocus(bool) { Save(); }
void TaskController::OnApplicationPause(bool) { Save(); }
void TaskController::OnApplicationQuit() { Save(); }

void TaskController::Init() {
    // Init can run twice, once from an early Add and once from Start; clearing first keeps the
    // tasks from being doubled.
    tasks.clear();
    for (std::string_view className : ClassNames()) {
        const int32_t count = SavedCount(className);
        // Records are numbered from 1, as Save writes them. Each is read in its own try, so a
        // damaged one costs only itself.
        for (int32_t n = 1; n <= count; ++n) {
            const std::string key = RecordKey(className, n);
            try {
                if (!PlayerPrefsAES::hasKey(key)) {
                    engine::Log::Warning("[TaskController] no record \"" + key + "\"; skipped");
                    continue;
                }
                std::unique_ptr<Task> task = Task::FromRecord(className, PlayerPrefsAES::GetString(key));
                // The target divides the count in the progress, so 0 must not get through.
                if (task->Target() < 1) {
                    Error("record \"" + key + "\" has the target " + std::to_string(task->Target()) + "; skipped");
                    continue;
                }
                tasks.push_back(std::move(task));
            } catch (const std::exception& e) {
                Error("record \"" + key + "\" cannot be read (" + e.what() + "); skipped");
            }
        }
    }
    loaded_ = true;
}

void TaskController::Save() {
    // Nothing is written before the saved tasks are loaded: that would overwrite them with none.
    if (!loaded_) return;
    std::map<std::string_view, int32_t> counters;
    // Every class starts at 0 so that one whose last task is finished gets its count written as 0.
    // Otherwise the old count would stay and bring finished tasks back at the next load.
    for (std::string_view className : ClassNames()) counters[className] = 0;
    for (const auto& task : tasks) {
        // Numbers are given anew at each save: when the first of two tasks of a class is finished,
        // the other moves from 2 to 1 and the count becomes 1. The old record 2 is then no longer
        // read.
        const int32_t n = ++counters[task->ClassName()];
        PlayerPrefsAES::SetString(RecordKey(task->ClassName(), n), task->ToString());
    }
    for (const auto& [className, count] : counters) PlayerPrefsAES::SetInt(CountKey(className), count);
}

// Used when a task is added or finished, so that the change is committed at once instead of
// waiting for a later save.
void TaskController::Persist() {
    Save();
    engine::PlayerPrefs::Save();
}

void TaskController::Add(std::unique_ptr<Task> task) {
    if (!task) return;
    if (task->Target() < 1) {
        Error(std::string(task->ClassName()) + " with the target " + std::to_string(task->Target()) + " not added");
        return;
    }
    // A task handed over before the start of the controller joins the loaded ones.
    if (!loaded_) Init();
    tasks.push_back(std::move(task));
    // Needed for an early Add as well: the Init in Start clears the list and reads it back from
    // the saved records, so an unsaved task would vanish.
    Persist();
}

void TaskController::FishTask(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& args) {
    // An event without arguments is passed on as an empty list. Tasks that need an argument then
    // log and count nothing, while FishTaskTimes still counts.
    TaskFin(args ? *args : GameClient::EventArgs{}, TaskSystem::TaskType::FishTask);
}

void TaskController::InterTask(const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& args) {
    TaskFin(args ? *args : GameClient::EventArgs{}, TaskSystem::TaskType::InteractionTask);
}

void TaskController::TaskFin(const GameClient::EventArgs& args, TaskSystem::TaskType taskType) {
    std::vector<Pair<int32_t, float>> list;
    bool removed = false;
    for (size_t i = 0; i < tasks.size();) {
        // Every task is asked, whatever its type; one of the other type returns its progress
        // unchanged and so still appears in the list. A finished task is listed too, before it is
        // erased.
        const float p = tasks[i]->isDone(args, taskType);
        list.emplace_back(tasks[i]->reflect, p);
        if (p > kDone) {
            tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
            UI::EventManage::KeepTaskRedPoint.Trigger();
            if (UI::DataStorage* storage = UI::DataStorage::Ins()) storage->redpointliucunrenwu += 1;
            // The next task has slid into position i, so stepping on would pass over it.
            continue;
        }
        ++i;
    }
    // One commit covers all tasks finished by this event, and it comes before the trigger so that
    // listeners run with the finished tasks already gone from the saved state.
    if (removed) Persist();
    // Sent for each event, even when nothing counted. Argument 0 is the whole vector of slot and
    // progress pairs, so a listener has to cast to exactly that type.
    UI::EventManage::TaskFin.Trigger(GameClient::EventArgs{list});
}

}  // namespace Assets::Game::Scripts::TaskSystem
