/*
 * Checks the random number generator for its range limits and for repeatable sequences. The
 * generators have fixed seeds, so the statistical checks see the same draws on each run and do not
 * fail now and then.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/math/Random.h"

using engine::Random;

TEST(Random, IntRangeExcludesTopAndReachesEveryValue) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = random.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // -3 to 3 makes seven values; 2000 draws leave ample room to hit them all.
    EXPECT_EQ(seen.size(), 7u);
    // An empty range returns its lower bound.
    EXPECT_EQ(random.Range(5, 5), 5);
    // Reversed bounds: (max, min].
    for (int i = 0; i < 200; ++i) {
        int v = random.Range(5, 2);
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
    }
    // The widest span neither overflows nor returns the top.
    for (int i = 0; i < 200; ++i) ASSERT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random random(11);
    float low = 1, high = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = random.Range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        float u = random.Value();
        low = std::min(low, u);
        high = std::max(high, u);
    }
    // With 200,000 draws about 20 should fall this close to each end.
    EXPECT_LT(low, 1e-4f);
    EXPECT_GT(high, 1 - 1e-4f);
    EXPECT_EQ(random.Range(4.5f, 4.5f), 4.5f);
    float reversed = random.Range(3.0f, 1.0f);
    EXPECT_TRUE(reversed >= 1.0f && reversed <= 3.0f);
}

TEST(Random, SeedRepeatsTheSequence) {
    // Takes the generator by reference, so drawing advances it and a second call would continue
    // the sequence.
    auto draw = [](Random& r) {
        std::vector<int> values;
        for (int i = 0; i < 16; ++i) values.push_back(r.Range(0, 1000));
        return values;
    };
    Random a(42), b(42), c(43);
    auto first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(c));

    // Reseeding the shared generator restarts it, whatever was drawn from it before.
    Random::Default().Seed(42);
    EXPECT_EQ(draw(Random::Default()), first);
}
