#pragma once
// What the game data asks of the lands, the production technologies and the animals. Those modules
// connect these answers when they load (the animals when they are created); until then (and in tests
// that set them) the answers are neutral: a production gain of 1, no animals counted, no land
// income, no likability buff.
#include <cstdint>
#include <functional>

#include "game/data/BigInteger.h"

namespace UI {

struct EconomyHooks {
    // Production types the game data reads (numbers of the production table).
    static constexpr int kOfflineTimeGain = 1;
    static constexpr int kGiftBoxGain = 2;
    static constexpr int kDoubleLoveProb = 5;
    static constexpr int kMagicalAnimal = 7;
    static constexpr int kAnimalLoveGain = 10;

    // The production multiplier of a type: 1 + gain for a raising type, 1 − gain for a lowering one.
    static inline std::function<float(int type, bool add)> FinalGain;
    // The number of animals owned.
    static inline std::function<int32_t()> TotalPeople;
    // The lands' income over `seconds` with the multiplier `gain`.
    static inline std::function<BigInteger(int64_t seconds, double gain)> EarningByTime;
    // The owned animals' likability buff on love (the product of their buffs; 1 when none).
    static inline std::function<float()> AllAnimalBuff;

    static float GetFinalGain(int type, bool add) { return FinalGain ? FinalGain(type, add) : 1.0f; }
    static int32_t GetTotalPeople() { return TotalPeople ? TotalPeople() : 0; }
    static float GetAllAnimalBuff() { return AllAnimalBuff ? AllAnimalBuff() : 1.0f; }
    static BigInteger GetEarningByTime(int64_t seconds, double gain) {
        return EarningByTime ? EarningByTime(seconds, gain) : BigInteger();
    }
    // Back to the neutral answers.
    static void Reset() {
        FinalGain = nullptr;
        TotalPeople = nullptr;
        EarningByTime = nullptr;
        AllAnimalBuff = nullptr;
    }
};

}  // namespace UI
