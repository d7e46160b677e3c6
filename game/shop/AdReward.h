#pragma once
// The size of one video's reward, shared by the shop's ad goods and the free coin box: coins are the
// lands' income of 1200 s times the gift-box gain, love the animals' love of (love-box buff + 1) ×
// 3000 s times the magical-animal gain, diamonds the configured video reward.
#include "game/data/BigInteger.h"
#include "game/data/ItemType.h"

namespace UI {

struct AdReward {
    // Zero for any other type.
    static BigInteger Amount(ItemType type);
};

}  // namespace UI
