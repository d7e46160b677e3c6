/*
 * Counts catches in one map area, or in any area when place is kAnyWhere, and turns the count into
 * a progress. ToString writes the fields in the order the record constructor reads them, so a
 * change to one needs the same change in the other.
 */
#include "activities/tasks/FishTaskPlace.h"

#include <stdexcept>

namespace Assets::Game::Scripts::TaskSystem {

FishTaskPlace::FishTaskPlace(int32_t place, int32_t timesMax, int32_t reflect)
    : Task(TaskSystem::TaskType::FishTask, reflect), place(place), TimesMax(timesMax) {}

FishTaskPlace::FishTaskPlace(std::string_view record) {
    const auto fields = ReadHead(*this, record, TaskSystem::TaskType::FishTask);
    if (fields.size() != 6) throw std::invalid_argument("a FishTaskPlace record has 6 fields, this one " + std::to_string(fields.size()));
    place = Area(fields[3]);
    Times = Int(fields[4], "Times");
    TimesMax = Int(fields[5], "TimesMax");
}

std::string FishTaskPlace::ToString() const {
    return Task::ToString() + "*" + std::string(MapAreaName(place)) + "*" + std::to_string(Times) + "*" + std::to_string(TimesMax);
}

float FishTaskPlace::isDone(const GameClient::EventArgs& data, TaskSystem::TaskType type) {
    if (type != TaskType) return pro;
    int32_t area = 0;
    if (!ArgInt(data, 0, area)) return pro;
    if (place == area || place == kAnyWhere) CountOne(Times);
    // Taken from Times again even after a catch elsewhere. With TimesMax 4, the third matching
    // catch gives 0.75.
    pro = Ratio(Times, TimesMax);
    return pro;
}

}  // namespace Assets::Game::Scripts::TaskSystem
