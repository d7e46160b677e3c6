/*
 * Counts interactions of one kind with animals that fit a target rule. An event has to pass three
 * gates in isDone: the task type, the interaction kind in argument 0 and the rule applied to the
 * animal in argument 1. The rule is saved by its name, so the name table serves both ToString and
 * the record constructor.
 */
#include "activities/tasks/InteractionTask.h"

#include <stdexcept>

namespace Assets::Game::Scripts::TaskSystem {

namespace {
// Indexed by the value of TargetType, so the order must follow the enumeration. The names stand in
// saved records; renaming one makes those records unreadable.
constexpr std::string_view kTargetNames[] = {"isAppoint", "isSpecial", "isCatorDog", "AnyOne"};
}  // namespace

std::string_view TargetTypeName(InteractionTask::TargetType type) {
    // A negative value becomes a huge size_t, so the single comparison below catches both ends of
    // the range.
    const auto value = static_cast<size_t>(type);
    return value < std::size(kTargetNames) ? kTargetNames[value] : std::string_view();
}

InteractionTask::InteractionTask(int32_t interType, TargetType targetType, int32_t maxTimes, int32_t reflect,
                                 int32_t targetId)
    : Task(TaskSystem::TaskType::InteractionTask, reflect),
      interType(interType),
      TargetId(targetId),
      targetType(targetType),
      maxTimes(maxTimes) {}

InteractionTask::InteractionTask(std::string_view record) {
    const auto fields = ReadHead(*this, record, TaskSystem::TaskType::InteractionTask);
    if (fields.size() != 8) throw std::invalid_argument("an InteractionTask record has 8 fields, this one " + std::to_string(fields.size()));
    interType = Int(fields[3], "interType");
    TargetId = Int(fields[4], "TargetId");
    bool known = false;
    for (size_t i = 0; i < std::size(kTargetNames); ++i) {
        if (fields[5] == kTargetNames[i]) {
            targetType = static_cast<TargetType>(i);
            known = true;
        }
    }
    // Refused rather than left at the default AnyOne, which would count every animal.
    if (!known) throw std::invalid_argument("no target type \"" + fields[5] + "\"");
    times = Int(fields[6], "times");
    maxTimes = Int(fields[7], "maxTimes");
}

bool InteractionTask::isCatorDog(int32_t id) { return (id >= 1024 && id <= 1027) || id == 1014 || id == 1022; }

bool InteractionTask::isSpecial(int32_t id) { return id >= 1033 && id <= 1040; }

std::string InteractionTask::ToString() const {
    return Task::ToString() + "*" + std::to_string(interType) + "*" + std::to_string(TargetId) + "*" +
           std::string(TargetTypeName(targetType)) + "*" + std::to_string(times) + "*" + std::to_string(maxTimes);
}

float InteractionTask::isDone(const GameClient::EventArgs& data, TaskSystem::TaskType type) {
    if (type != TaskType) return pro;
    int32_t kind = 0;
    // ArgInt runs first, so kind is compared only once it has been filled in.
    if (!ArgInt(data, 0, kind) || kind != interType) return pro;
    int32_t animal = 0;
    if (!ArgInt(data, 1, animal)) return pro;
    bool counts = false;
    switch (targetType) {
        // The only rule that looks at TargetId; the others ignore it.
        case TargetType::isAppoint: counts = animal == TargetId; break;
        case TargetType::isSpecial: counts = isSpecial(animal); break;
        case TargetType::isCatorDog: counts = isCatorDog(animal); break;
        case TargetType::AnyOne: counts = true; break;
    }
    if (counts) CountOne(times);
    // With interType 2, isSpecial and maxTimes 5, a first event (2, 1035) gives 0.2. After it, (2,
    // 1024) leaves the progress at 0.2, and (1, 1035) has already returned above.
    pro = Ratio(times, maxTimes);
    return pro;
}

}  // namespace Assets::Game::Scripts::TaskSystem
