/*
 * Keeps one catch count per map area and derives the progress from the two highest, so the player
 * may choose the areas by fishing there.
 */
#include "activities/tasks/FishTaskPlace2.h"

#include <algorithm>
#include <stdexcept>

namespace Assets::Game::Scripts::TaskSystem {

FishTaskPlace2::FishTaskPlace2(int32_t timesMax, int32_t reflect)
    : Task(TaskSystem::TaskType::FishTask, reflect), TimesMax(timesMax) {}

FishTaskPlace2::FishTaskPlace2(std::string_view record) {
    const auto fields = ReadHead(*this, record, TaskSystem::TaskType::FishTask);
    // Three head fields, TimesMax and then whole pairs make the count even: two areas give 8
    // fields.
    if (fields.size() < 4 || fields.size() % 2 != 0)
        throw std::invalid_argument("a FishTaskPlace2 record has 4 fields and pairs, this one " + std::to_string(fields.size()));
    TimesMax = Int(fields[3], "TimesMax");
    for (size_t i = 4; i + 1 < fields.size(); i += 2) FishSit.emplace_back(Area(fields[i]), Int(fields[i + 1], "count"));
}

std::string FishTaskPlace2::ToString() const {
    std::string text = Task::ToString() + "*" + std::to_string(TimesMax);
    for (const auto& [area, count] : FishSit) text += "*" + std::string(MapAreaName(area)) + "*" + std::to_string(count);
    return text;
}

float FishTaskPlace2::isDone(const GameClient::EventArgs& data, TaskSystem::TaskType type) {
    if (type != TaskType) return pro;
    int32_t area = 0;
    if (!ArgInt(data, 0, area)) return pro;
    auto found = std::find_if(FishSit.begin(), FishSit.end(), [area](const auto& entry) { return entry.first == area; });
    // The first catch in an area adds its entry; insert returns the new position, since growing
    // the vector invalidates the old iterator.
    if (found == FishSit.end()) found = FishSit.insert(FishSit.end(), {area, 0});
    CountOne(found->second);
    int32_t top1 = 0, top2 = 0;
    for (const auto& entry : FishSit) {
        if (entry.second > top1) {
            top2 = top1;
            top1 = entry.second;
        } else if (entry.second > top2) {
            top2 = entry.second;
        }
    }
    // Each area is capped at TimesMax so that one cannot stand in for the other. With TimesMax 3
    // and counts 5 and 1 this is (3 + 1) / 3 * 0.5, about 0.67; uncapped it would reach 1.
    pro = static_cast<float>(std::min(TimesMax, top1) + std::min(TimesMax, top2)) / static_cast<float>(TimesMax) * 0.5f;
    return pro;
}

}  // namespace Assets::Game::Scripts::TaskSystem
