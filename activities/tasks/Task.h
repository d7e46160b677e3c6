#pragma once
// The retention activity's tracked tasks: a small family of counters, each fed the fishing results or
// the animal interactions and reporting its progress (0 to 1) for the activity's slot `reflect`.
// A task is saved as one text record, its fields joined by '*' (see ToString of each class).
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/ClientEvent.h"

namespace Assets::Game::Scripts::TaskSystem {

// Which event a task listens to.
enum class TaskType : int32_t { FishTask = 0, InteractionTask = 1 };

std::string_view TaskTypeName(TaskType type);
// The area names of the records: "Area_1".."Area_8" for areas 0..7, "AnyWhere" for 1024; empty
// for any other value.
std::string_view MapAreaName(int32_t area);
inline constexpr int32_t kAnyWhere = 1024;

class Task {
public:
    virtual ~Task() = default;

    float pro = 0;
    TaskSystem::TaskType TaskType = TaskSystem::TaskType::FishTask;
    int32_t reflect = 0;

    // The saved record: "<TaskType>*<pro>*<reflect>", then the class's own fields.
    virtual std::string ToString() const;
    // Counts the event's arguments when `type` is the task's own and returns the new progress;
    // another type counts nothing and returns the progress unchanged.
    virtual float isDone(const GameClient::EventArgs& data, TaskSystem::TaskType type) = 0;
    // The class's name ("FishTaskPlace"): the key of its saved count and records.
    virtual std::string_view ClassName() const = 0;
    // The count the task needs (its target); the tracker skips a saved one below 1.
    virtual int32_t Target() const = 0;

    // Builds a task from its record; throws std::invalid_argument naming what is wrong (an unknown
    // class, a wrong field count, a member name an enumeration lacks, a bad number).
    static std::unique_ptr<Task> FromRecord(std::string_view className, std::string_view record);

protected:
    Task() = default;
    Task(TaskSystem::TaskType type, int32_t slot) : TaskType(type), reflect(slot) {}
    // Splits a record at every '*' and reads the common head; `type` is the class's own.
    static std::vector<std::string> ReadHead(Task& task, std::string_view record, TaskSystem::TaskType type);
    static int32_t Int(const std::string& field, std::string_view what);
    static int32_t Area(const std::string& field);
    static float Ratio(int32_t count, int32_t max) { return static_cast<float>(count) / static_cast<float>(max); }
    // One more, held at the largest count (a damaged record may hold it already).
    static void CountOne(int32_t& count) {
        if (count < INT32_MAX) ++count;
    }
    // Element `index` of an event's arguments as an integer; false (logged) when it is missing or
    // holds something else.
    static bool ArgInt(const GameClient::EventArgs& data, size_t index, int32_t& value);
};

}  // namespace Assets::Game::Scripts::TaskSystem
