#pragma once
// Unique random picks.
#include <vector>

#include "engine/math/Random.h"

namespace NuUtil::Util::RandomUtil {

class RandomUtil {
public:
    // count distinct integers of 0 .. total-1 in random order. Throws std::invalid_argument when
    // count is negative or greater than total.
    static std::vector<int> GetRandomSequence(int total, int count, engine::Random& random = engine::Random::Default());
};

}  // namespace NuUtil::Util::RandomUtil
