#pragma once
// Fish caught anywhere, of any kind. No retention task makes one; a saved one is restored.
#include "activities/tasks/Task.h"

namespace Assets::Game::Scripts::TaskSystem {

class FishTaskTimes : public Task {
public:
    static constexpr std::string_view kName = "FishTaskTimes";

    int32_t times = 0;
    int32_t timesMax = 1;

    FishTaskTimes(int32_t timesMax, int32_t reflect);
    // From a record "FishTask*pro*slot*times*timesMax".
    explicit FishTaskTimes(std::string_view record);

    std::string ToString() const override;
    float isDone(const GameClient::EventArgs& data, TaskSystem::TaskType type) override;
    std::string_view ClassName() const override { return kName; }
    int32_t Target() const override { return timesMax; }
};

}  // namespace Assets::Game::Scripts::TaskSystem
