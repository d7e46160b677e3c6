/*
 * Turns one gift box reward into progress calls on two separate modules, so that a coin reward
 * makes three calls and a love reward two. Either module is skipped on its own while its singleton
 * is absent, and the other still counts.
 */
#include "activities/tasks/TaskCounts.h"

#include "activities/achievements/AchievementMod.h"
#include "activities/tasks/DailyTask.h"

namespace UI {

namespace {

void Chain(TaskType type) {
    if (DailyTask* tasks = DailyTask::Ins()) tasks->AddProgress(type);
}
void Achievement(AchievementType type) {
    if (AchievementMod* achievements = AchievementMod::Ins()) achievements->AddProgress(type, -1);
}

}  // namespace

void TaskCounts::BoxReward(ItemType type) {
    switch (type) {
        case ItemType::Coin:
            Chain(TaskType::GiftBox);
            Chain(TaskType::GiftBoxMoreTimes);
            Achievement(AchievementType::GiftBox);
            break;
        case ItemType::Love:
            Chain(TaskType::MagicalAnimal);
            Achievement(AchievementType::MagicalAnimal);
            break;
        default: break;
    }
}

}  // namespace UI
