#include "engine/math/Random.h"

#include <chrono>
#include <unistd.h>

namespace engine {

Random::Random() {
    auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Seed(static_cast<uint32_t>(ticks ^ (ticks >> 32) ^ (static_cast<uint64_t>(getpid()) << 16)));
}

void Random::Seed(uint32_t seed) {
    // Spread the seed over the state with a 32-bit LCG so that nearby seeds start far apart; the
    // state of xorshift128 must not be all zero, which this never gives.
    uint32_t v = seed;
    for (auto& s : s_) {
        v = 1812433253u * (v ^ (v >> 30)) + 1u;
        s = v;
    }
}

uint32_t Random::Next() {
    uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    bool reversed = max < min;
    int64_t low = reversed ? int64_t(max) + 1 : min;
    uint64_t span = reversed ? uint64_t(int64_t(min) - max) : uint64_t(int64_t(max) - min);
    // Rejection keeps every value equally likely for spans that do not divide 2^32.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(low + int64_t(r % span));
}

float Random::Value() {
    // 23 random bits over 2^23 - 1 steps: 0 and 1 are both reachable.
    return static_cast<float>(Next() >> 9) / 8388607.0f;
}

float Random::Range(float min, float max) {
    float t = Value();
    float v = min + (max - min) * t;
    // Rounding in the product must not step past the bounds.
    if (min <= max) return v < min ? min : (v > max ? max : v);
    return v > min ? min : (v < max ? max : v);
}

Random& Random::Default() {
    static Random instance;
    return instance;
}

}  // namespace engine
