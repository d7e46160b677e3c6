#pragma once
// The tracker of the retention activity's daily tasks: it holds the open tasks, feeds every catch
// and every animal interaction to all of them, drops a task once it is done, and reports the
// progress of every open task in one TaskFin event (a list of slot and progress pairs).
//
// Its save lives in the encrypted store: per class the number of saved tasks ("TaskSystem_<class>")
// and the records ("Assets._Game.Scripts.TaskSystem.<class><n>", n from 1). Adding a task and
// dropping one write the counts and the records together and commit them, so a kill at any time
// loads back exactly the tasks that were open.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "activities/tasks/Task.h"
#include "client/core/ClientEvent.h"
#include "engine/core/Routine.h"
#include "foundation/modules/Singleton.h"

namespace Assets::Game::Scripts::TaskSystem {

class TaskController : public ::Singleton<TaskController> {
public:
    static constexpr std::string_view kCountPrefix = "TaskSystem_";
    static constexpr std::string_view kRecordPrefix = "Assets._Game.Scripts.TaskSystem.";
    // The classes in load order.
    static const std::vector<std::string_view>& ClassNames();

    static TaskController* Ins() { return ::Singleton<TaskController>::Ins(); }

    // The open tasks; grouped by class in load order after a load, then in the order they came.
    std::vector<std::unique_ptr<Task>> tasks;

    // Appends the task and saves the tracker at once.
    void Add(std::unique_ptr<Task> task);
    // Writes the saved count of every class and the record of every open task.
    void Save();
    // Loads the saved tasks (replacing the open ones). A record that is missing or does not parse,
    // or whose target is below 1, is logged and skipped.
    void Init();
    // The saved number of tasks of a class (0 when none or unreadable).
    static int32_t SavedCount(std::string_view className);

    void FishTask(const GameClient::ClientEvent& event, const std::optional<GameClient::EventArgs>& args);
    void InterTask(const GameClient::ClientEvent& event, const std::optional<GameClient::EventArgs>& args);
    // Counts the event in every open task, drops those done (above 0.99) and raises TaskFin with a
    // pair for every task that was open.
    void TaskFin(const GameClient::EventArgs& args, TaskSystem::TaskType taskType);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::Routine SaveEveryMinute();
    engine::Routine ListenAfterASecond();
    void Persist();

    std::optional<GameClient::EventListener> fishListener_;
    std::optional<GameClient::EventListener> interListener_;
    bool listening_ = false;
    bool loaded_ = false;
};

}  // namespace Assets::Game::Scripts::TaskSystem
