/*
 * Draws distinct integers with a partial shuffle: a pool of 0 .. total-1 shrinks by one per draw,
 * so no retries are needed.
 */
#include "foundation/nu/RandomUtil.h"

#include <numeric>
#include <stdexcept>
#include <string>

namespace NuUtil::Util::RandomUtil {

std::vector<int> RandomUtil::GetRandomSequence(int total, int count, engine::Random& random) {
    if (count < 0 || total < 0 || count > total) {
        throw std::invalid_argument("[RandomUtil] cannot draw " + std::to_string(count) + " of " + std::to_string(total));
    }
    std::vector<int> sequence(static_cast<size_t>(total));
    std::iota(sequence.begin(), sequence.end(), 0);
    std::vector<int> output(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int r = random.Range(0, total - i);
        output[static_cast<size_t>(i)] = sequence[static_cast<size_t>(r)];
        // Refills the drawn slot with the pool's last number. With total 5 and r = 1, it outputs
        // 1, and the pool becomes 0, 4, 2, 3.
        sequence[static_cast<size_t>(r)] = sequence[static_cast<size_t>(total - i - 1)];
    }
    return output;
}

}  // namespace NuUtil::Util::RandomUtil
