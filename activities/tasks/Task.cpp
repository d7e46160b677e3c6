/*
 * Holds what the task classes share: the record head, strict parsing of fields and access to event
 * arguments. FromRecord picks the class by its saved name; that class's constructor calls
 * ReadHead, which fills the common members and returns all fields, so the class checks the count
 * and reads its own from index 3. Unreadable saved text leaves as std::invalid_argument, while an
 * unusable event argument is logged and reported as false.
 */
#include "activities/tasks/Task.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "activities/tasks/FishTaskPlace.h"
#include "activities/tasks/FishTaskPlace2.h"
#include "activities/tasks/FishTaskTarget.h"
#include "activities/tasks/FishTaskTimes.h"
#include "activities/tasks/InteractionTask.h"
#include "engine/services/Log.h"

namespace Assets::Game::Scripts::TaskSystem {

namespace {

// The index is the area number, so area 0 is "Area_1". MapAreaName and Area both rely on this
// order, and so do saved records.
constexpr std::string_view kAreaNames[] = {"Area_1", "Area_2", "Area_3", "Area_4",
                                           "Area_5", "Area_6", "Area_7", "Area_8"};

// The progress as the records write it: up to 7 significant digits, '.' as the decimal point.
std::string FloatText(float value) {
    char buffer[32];
    // Two thirds is written as "0.6666667".
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

float ParseFloat(const std::string& field) {
    float value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole field must be used up: "0.5x" parses as 0.5 but stops at the x and is refused.
    if (error != std::errc() || end != field.data() + field.size())
        throw std::invalid_argument("progress \"" + field + "\" is no number");
    return value;
}

}  // namespace

std::string_view TaskTypeName(TaskType type) {
    switch (type) {
        case TaskType::FishTask: return "FishTask";
        case TaskType::InteractionTask: return "InteractionTask";
    }
    // Reached for a value outside the enumeration.
    return {};
}

std::string_view MapAreaName(int32_t area) {
    if (area == kAnyWhere) return "AnyWhere";
    if (area >= 0 && area < static_cast<int32_t>(std::size(kAreaNames))) return kAreaNames[area];
    return {};
}

std::string Task::ToString() const {
    return std::string(TaskTypeName(TaskType)) + "*" + FloatText(pro) + "*" + std::to_string(reflect);
}

std::vector<std::string> Task::ReadHead(Task& task, std::string_view record, TaskSystem::TaskType type) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t star = record.find('*', start);
        // Empty fields are kept, so "a**b" gives three, and an empty record gives one empty field
        // that the count check below refuses.
        fields.emplace_back(record.substr(start, star == std::string_view::npos ? std::string_view::npos : star - start));
        if (star == std::string_view::npos) break;
        start = star + 1;
    }
    // Must come before the reads of fields 0 to 2.
    if (fields.size() < 3) throw std::invalid_argument("a record has at least 3 fields, this one " + std::to_string(fields.size()));
    // The head names only the event type, which the four fishing classes share; telling those
    // apart is left to the class name given to FromRecord.
    if (fields[0] != TaskTypeName(type))
        throw std::invalid_argument("task type \"" + fields[0] + "\" is not \"" + std::string(TaskTypeName(type)) + "\"");
    task.TaskType = type;
    task.pro = ParseFloat(fields[1]);
    task.reflect = Int(fields[2], "slot");
    return fields;
}

int32_t Task::Int(const std::string& field, std::string_view what) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Besides trailing characters this refuses numbers that do not fit 32 bits, such as
    // "99999999999", which from_chars reports as an error.
    if (error != std::errc() || end != field.data() + field.size() || field.empty())
        throw std::invalid_argument(std::string(what) + " \"" + field + "\" is no integer");
    return value;
}

int32_t Task::Area(const std::string& field) {
    if (field == "AnyWhere") return kAnyWhere;
    for (size_t i = 0; i < std::size(kAreaNames); ++i)
        if (field == kAreaNames[i]) return static_cast<int32_t>(i);
    throw std::invalid_argument("no map area \"" + field + "\"");
}

bool Task::ArgInt(const GameClient::EventArgs& data, size_t index, int32_t& value) {
    if (index < data.size()) {
        const std::any& arg = data[index];
        // The pointer form of any_cast yields null on another type instead of throwing. When no
        // type fits, value is left as the caller set it.
        if (const auto* i = std::any_cast<int32_t>(&arg)) {
            value = *i;
            return true;
        }
        if (const auto* l = std::any_cast<int64_t>(&arg)) {
            value = static_cast<int32_t>(*l);
            return true;
        }
    }
    engine::Log::Error("[TaskSystem] event argument " + std::to_string(index) + " is no integer; nothing counted");
    return false;
}

// A new task class needs a line here and its name in TaskController::ClassNames. The target is not
// checked here; the controller does that after building the task.
std::unique_ptr<Task> Task::FromRecord(std::string_view className, std::string_view record) {
    if (className == FishTaskPlace::kName) return std::make_unique<FishTaskPlace>(record);
    if (className == FishTaskPlace2::kName) return std::make_unique<FishTaskPlace2>(record);
    if (className == FishTaskTarget::kName) return std::make_unique<FishTaskTarget>(record);
    if (className == FishTaskTimes::kName) return std::make_unique<FishTaskTimes>(record);
    if (className == InteractionTask::kName) return std::make_unique<InteractionTask>(record);
    throw std::invalid_argument("no task class \"" + std::string(className) + "\"");
}

}  // namespace Assets::Game::Scripts::TaskSystem
