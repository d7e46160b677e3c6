#pragma once
// Strokes, ball games or plays (the interaction kinds 1, 2, 3) with animals chosen by a rule: one
// named kind, the special kinds, the cats and dogs, or any animal.
#include "activities/tasks/Task.h"

namespace Assets::Game::Scripts::TaskSystem {

class InteractionTask : public Task {
public:
    static constexpr std::string_view kName = "InteractionTask";

    enum class TargetType : int32_t { isAppoint = 0, isSpecial = 1, isCatorDog = 2, AnyOne = 3 };

    int32_t interType = 1;
    int32_t TargetId = 0;
    TargetType targetType = TargetType::AnyOne;
    int32_t times = 0;
    int32_t maxTimes = 1;

    InteractionTask(int32_t interType, TargetType targetType, int32_t maxTimes, int32_t reflect, int32_t targetId);
    // From a record "InteractionTask*pro*slot*interType*TargetId*<targetType>*times*maxTimes".
    explicit InteractionTask(std::string_view record);

    // The animal kinds 1014, 1022 and 1024 to 1027.
    static bool isCatorDog(int32_t id);
    // The animal kinds 1033 to 1040.
    static bool isSpecial(int32_t id);

    std::string ToString() const override;
    float isDone(const GameClient::EventArgs& data, TaskSystem::TaskType type) override;
    std::string_view ClassName() const override { return kName; }
    int32_t Target() const override { return maxTimes; }
};

std::string_view TargetTypeName(InteractionTask::TargetType type);

}  // namespace Assets::Game::Scripts::TaskSystem
