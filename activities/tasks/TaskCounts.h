#pragma once
// The gift box rewards that count for both the daily chain and the achievements, named once so
// that every place that pays them counts them alike.
#include "game/data/ItemType.h"

namespace UI {

struct TaskCounts {
    // A coin or love reward of a gift box (the gift box dialog's video, the free box, the shop's video
    // tile): coins count GiftBox and GiftBoxMoreTimes in the chain and the gift box achievement, love
    // the chain's and the achievements' MagicalAnimal. Other types count nothing.
    static void BoxReward(ItemType type);
};

}  // namespace UI
