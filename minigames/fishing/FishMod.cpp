#include "minigames/fishing/FishMod.h"

#include <limits>

#include "engine/services/Log.h"
#include "game/data/DataConfig.h"
#include "game/data/ModTime.h"

namespace UI {

void FishMod::Awake() {
    BaseMod<FishMod>::Awake();
    ModTime::AddDayListener(DayStep::DayChecked, this, "FishMod", [this] { DataRelateTime(); });
    DataConfig::SetRewardHandler(ItemType::FishTimes, this,
                                 [this](int32_t amount, float, const std::any&) { AddFishTimes(amount); });
}

void FishMod::OnDestroy() {
    ModTime::RemoveDayListeners(this);
    DataConfig::RemoveRewardHandlers(this);
    BaseMod<FishMod>::OnDestroy();
}

void FishMod::Load() {
    auto doc = GetJson(kSaveKey);
    const int64_t times = (*doc)["Times"]->OptLong(kMaxTimes);
    times_ = static_cast<int32_t>(std::clamp<int64_t>(times, 0, std::numeric_limits<int32_t>::max()));
}

void FishMod::Save() {
    auto doc = GetJson(kSaveKey);
    doc->AsObject()->Set("Times", times_);
    SaveJson(kSaveKey, doc);
}

bool FishMod::AddFishTimes(int32_t addCount) {
    const int64_t sum = static_cast<int64_t>(times_) + addCount;
    times_ = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
    Save();
    if (onFishTimesChanged) onFishTimesChanged(times_);
    return true;
}

}  // namespace UI
