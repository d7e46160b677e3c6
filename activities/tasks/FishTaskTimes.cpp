/*
 * Counts each fishing event as one catch and divides by the target; only the event type is
 * checked.
 */
#include "activities/tasks/FishTaskTimes.h"

#include <stdexcept>

namespace Assets::Game::Scripts::TaskSystem {

FishTaskTimes::FishTaskTimes(int32_t timesMax, int32_t reflect)
    : Task(TaskSystem::TaskType::FishTask, reflect), timesMax(timesMax) {}

FishTaskTimes::FishTaskTimes(std::string_view record) {
    const auto fields = ReadHead(*this, record, TaskSystem::TaskType::FishTask);
    // Three head fields and the two of this class.
    if (fields.size() != 5) throw std::invalid_argument("a FishTaskTimes record has 5 fields, this one " + std::to_string(fields.size()));
    times = Int(fields[3], "times");
    timesMax = Int(fields[4], "timesMax");
}

std::string FishTaskTimes::ToString() const {
    return Task::ToString() + "*" + std::to_string(times) + "*" + std::to_string(timesMax);
}

float FishTaskTimes::isDone(const GameClient::EventArgs&, TaskSystem::TaskType type) {
    if (type != TaskType) return pro;
    // The arguments are not read, so an event that carries none counts as well. With timesMax 10,
    // the fourth event gives 0.4.
    CountOne(times);
    pro = Ratio(times, timesMax);
    return pro;
}

}  // namespace Assets::Game::Scripts::TaskSystem
