#pragma once
// Fish caught in one map area (or anywhere, `place` AnyWhere).
#include "activities/tasks/Task.h"

namespace Assets::Game::Scripts::TaskSystem {

class FishTaskPlace : public Task {
public:
    static constexpr std::string_view kName = "FishTaskPlace";

    int32_t place = 0;
    int32_t Times = 0;
    int32_t TimesMax = 1;

    FishTaskPlace(int32_t place, int32_t timesMax, int32_t reflect);
    // From a record "FishTask*pro*slot*<area>*Times*TimesMax".
    explicit FishTaskPlace(std::string_view record);

    std::string ToString() const override;
    float isDone(const GameClient::EventArgs& data, TaskSystem::TaskType type) override;
    std::string_view ClassName() const override { return kName; }
    int32_t Target() const override { return TimesMax; }
};

}  // namespace Assets::Game::Scripts::TaskSystem
