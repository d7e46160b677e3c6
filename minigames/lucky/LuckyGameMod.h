#pragma once
// The lucky game's module: so far the daily state a new day resets.
#include <cstdint>

#include "foundation/modules/BaseMod.h"
#include "game/data/ModTime.h"

namespace UI {

class LuckyGameMod : public BaseMod<LuckyGameMod> {
public:
    void Load() override {}
    void Save() override {}
    // A new day resets the day's plays.
    void Awake() override {
        BaseMod<LuckyGameMod>::Awake();
        ModTime::AddDayListener(DayStep::NewDay, this, "LuckyGameMod", [this] { NewDay(); });
    }
    void OnDestroy() override {
        ModTime::RemoveDayListeners(this);
        BaseMod<LuckyGameMod>::OnDestroy();
    }

    // Today's plays and the next-play time back to 0; playable when no wait is left and plays remain.
    void NewDay() {
        todayPlays = 0;
        nextPlayTime = 0;
        CanPlay = true;
    }

    int32_t todayPlays = 0;
    int64_t nextPlayTime = 0;
    bool CanPlay = false;
};

}  // namespace UI
