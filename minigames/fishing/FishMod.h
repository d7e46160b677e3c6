#pragma once
// The fishing module: the fish tables, the player's fishing times (each cast spends one; below five
// one comes back every 300 s, also while the game is closed) and the pick that turns a map area and
// a throw into a fish. Saved as {"Times", "OffLineTime"} under "NewFishData", where "OffLineTime" is
// the start of the running 300-s period (or the save time when the times are full).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/modules/BaseMod.h"
#include "minigames/fishing/FishData.h"

namespace UI {

using FishDataPtr = std::shared_ptr<const FishData>;

class FishMod : public BaseMod<FishMod> {
public:
    static constexpr const char* kSaveKey = "NewFishData";
    static constexpr int32_t FishCount = 5;
    static constexpr int32_t ResetTime = 300;
    static constexpr int64_t kInitialCountdown = 99999;

    std::map<MapArea, std::vector<int32_t>> LandFishDic;
    std::map<int32_t, std::vector<FishDataPtr>> FishDatas;  // by rarity, in table order
    std::map<ThrowType, FishRateData> FishRatesDic;
    Plume::Data::Json::JTokenPtr fishingTimes;
    int64_t time = kInitialCountdown;  // seconds to the next regained time

    void Load() override;
    void Save() override;
    // Adds its steps to the clock and the rewards: the day check and the fishing-times reward.
    void Awake() override;
    void OnDestroy() override;

    // The fishing times spent offline since the saved period start; the clock calls it once, 5 s
    // after it starts.
    void DataRelateTime();

    int32_t GetRemainFishingTimes() const;
    bool IsTimesFull() const { return GetRemainFishingTimes() > FishCount - 1; }
    int32_t GetFishTiemsRemainTime() const;
    // One cast's time; false (nothing changes) without one.
    bool SubtractFishTimes();
    // One time, only at 4 or fewer.
    bool AddFishTimes();
    // addCount times with no upper limit (rewards, the shop).
    bool AddFishTimes(int32_t addCount);
    // Five times and a fresh period.
    bool FullFishTimes();

    // The fish of a cast: a rarity by the throw's weights, then a fish of that rarity the area
    // holds. Where the tables leave that empty it takes the area's fish of any rarity, then any fish
    // of the drawn rarity (logged); null when neither exists.
    FishDataPtr GetFishByThrowType(MapArea mapArea, ThrowType type) const;
    // A golden rarity-5 fish for the very first catch; null (logged) when the table has none.
    FishDataPtr GetRandomRareFishByFirstFishing() const;
    // The fish with this id; null when none.
    FishDataPtr FishById(int32_t id) const;

    // The saved "OffLineTime" as last loaded or saved.
    int64_t OffLineTime() const;

    // Raised with the new count whenever an operation of the module changes it (the offline
    // recompute excepted); listeners are added and removed by owner.
    static void AddFishTimesChanged(const void* owner, std::function<void(int32_t)> listener);
    static void RemoveFishTimesChanged(const void* owner);

private:
    void SetTimes(int32_t times);
    void RaiseChanged(int32_t times) const;
    void ResetToDefaults(int64_t now);
    engine::Routine Regenerate();
    static int64_t Now();

    bool related_ = false;
    static inline std::vector<std::pair<const void*, std::function<void(int32_t)>>> onFishTimesChanged_;
};

}  // namespace UI
