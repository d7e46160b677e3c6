#pragma once
// Fish caught in two different map areas: done when two areas each reached `TimesMax`.
#include <utility>
#include <vector>

#include "activities/tasks/Task.h"

namespace Assets::Game::Scripts::TaskSystem {

class FishTaskPlace2 : public Task {
public:
    static constexpr std::string_view kName = "FishTaskPlace2";

    int32_t TimesMax = 1;
    // The catches per area, in the order the areas were first caught in.
    std::vector<std::pair<int32_t, int32_t>> FishSit;

    FishTaskPlace2(int32_t timesMax, int32_t reflect);
    // From a record "FishTask*pro*slot*TimesMax" followed by "*<area>*count" per area.
    explicit FishTaskPlace2(std::string_view record);

    std::string ToString() const override;
    float isDone(const GameClient::EventArgs& data, TaskSystem::TaskType type) override;
    std::string_view ClassName() const override { return kName; }
    int32_t Target() const override { return TimesMax; }
};

}  // namespace Assets::Game::Scripts::TaskSystem
