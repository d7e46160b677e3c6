/*
 * Declares a counter that compares each caught fish's Rare with its own rarity; one constructor
 * starts a new task at zero catches, the other restores a saved one and throws on a record that
 * does not fit.
 */
#pragma once
// Fish of one rarity caught anywhere.
#include "activities/tasks/Task.h"

namespace Assets::Game::Scripts::TaskSystem {

class FishTaskTarget : public Task {
public:
    static constexpr std::string_view kName = "FishTaskTarget";

    int32_t rarity = 1;
    int32_t times = 0;
    // The divisor of the progress, so it has to be at least 1.
    int32_t maxTimes = 1;

    FishTaskTarget(int32_t rarity, int32_t maxTimes, int32_t reflect);
    // From a record "FishTask*pro*slot*rarity*times*maxTimes".
    explicit FishTaskTarget(std::string_view record);

    std::string ToString() const override;
    float isDone(const GameClient::EventArgs& data, TaskSystem::TaskType type) override;
    std::string_view ClassName() const override { return kName; }
    int32_t Target() const override { return maxTimes; }
};

}  // namespace Assets::Game::Scripts::TaskSystem
