#pragma once
// The fishing module: so far the fishing times the rewards add, kept as "Times" of its saved
// document "NewFishData".
#include <cstdint>
#include <functional>

#include "foundation/modules/BaseMod.h"

namespace UI {

class FishMod : public BaseMod<FishMod> {
public:
    static constexpr const char* kSaveKey = "NewFishData";
    static constexpr int32_t kMaxTimes = 5;

    void Load() override;
    void Save() override;
    // Adds its steps to the clock and the rewards: the day check and the fishing-times reward.
    void Awake() override;
    void OnDestroy() override;

    int32_t Times() const { return times_; }
    // Adds to the fishing times (no upper cap here), stores them and tells onFishTimesChanged.
    bool AddFishTimes(int32_t addCount);
    // Re-evaluates the fishing times against the game clock; comes with fishing.
    void DataRelateTime() {}

    static inline std::function<void(int32_t)> onFishTimesChanged;

private:
    int32_t times_ = kMaxTimes;
};

}  // namespace UI
