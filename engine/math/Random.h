#pragma once
// A seedable pseudo-random source (xorshift128). Game code draws from Random::Default(); tests seed
// it, or their own instance, to make a run repeatable.
#include <cstdint>

namespace engine {

class Random {
public:
    // Seeded from the clock and the process.
    Random();
    explicit Random(uint32_t seed) { Seed(seed); }

    void Seed(uint32_t seed);

    // An integer in [min, max): the top is excluded. Equal bounds give min; with max < min the
    // result lies in (max, min].
    int Range(int min, int max);
    // A float in [min, max]: both ends included.
    float Range(float min, float max);
    // A float in [0, 1], both ends included.
    float Value();
    // The next raw 32 bits.
    uint32_t Next();

    // The process-wide source.
    static Random& Default();

private:
    uint32_t s_[4] = {};
};

}  // namespace engine
