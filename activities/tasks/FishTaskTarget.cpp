/*
 * Counts catches whose fish has the wanted rarity. Unlike the area tasks it needs the fish itself,
 * which CaughtFish digs out of the event's second argument before isDone compares and counts.
 */
#include "activities/tasks/FishTaskTarget.h"

#include <memory>
#include <stdexcept>

#include "engine/services/Log.h"
#include "minigames/fishing/FishData.h"

namespace Assets::Game::Scripts::TaskSystem {

namespace {

// The caught fish of a catch event (element 1); null when the event carries none.
const UI::FishData* CaughtFish(const GameClient::EventArgs& data) {
    if (data.size() < 2) return nullptr;
    const std::any& arg = data[1];
    // any_cast matches the exact stored type, so a shared pointer to const, one to non-const and a
    // plain value each need their own try. The pointer form gives null on a mismatch instead of
    // throwing. The result is borrowed from the event and must not outlive it.
    if (const auto* fish = std::any_cast<std::shared_ptr<const UI::FishData>>(&arg)) return fish->get();
    if (const auto* fish = std::any_cast<std::shared_ptr<UI::FishData>>(&arg)) return fish->get();
    if (const auto* fish = std::any_cast<UI::FishData>(&arg)) return fish;
    return nullptr;
}

}  // namespace

FishTaskTarget::FishTaskTarget(int32_t rarity, int32_t maxTimes, int32_t reflect)
    : Task(TaskSystem::TaskType::FishTask, reflect), rarity(rarity), maxTimes(maxTimes) {}

FishTaskTarget::FishTaskTarget(std::string_view record) {
    const auto fields = ReadHead(*this, record, TaskSystem::TaskType::FishTask);
    if (fields.size() != 6) throw std::invalid_argument("a FishTaskTarget record has 6 fields, this one " + std::to_string(fields.size()));
    rarity = Int(fields[3], "rarity");
    times = Int(fields[4], "times");
    maxTimes = Int(fields[5], "maxTimes");
}

std::string FishTaskTarget::ToString() const {
    return Task::ToString() + "*" + std::to_string(rarity) + "*" + std::to_string(times) + "*" + std::to_string(maxTimes);
}

float FishTaskTarget::isDone(const GameClient::EventArgs& data, TaskSystem::TaskType type) {
    if (type != TaskType) return pro;
    const UI::FishData* fish = CaughtFish(data);
    // A shared pointer that holds null ends up here too.
    if (!fish) {
        engine::Log::Error("[TaskSystem] a catch event without its fish; nothing counted");
        return pro;
    }
    if (fish->Rare == rarity) CountOne(times);
    // Two matching catches of maxTimes 5 give 0.4.
    pro = Ratio(times, maxTimes);
    return pro;
}

}  // namespace Assets::Game::Scripts::TaskSystem
