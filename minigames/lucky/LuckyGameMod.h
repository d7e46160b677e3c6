#pragma once
// The lucky reels' module: the symbol table and the day's counters. A player has
// LuckyGameADPlayTimes plays a day, each followed by a cool-down of LuckyGameCD seconds; a new day
// resets both counters.
#include <cstdint>
#include <vector>

#include "foundation/modules/BaseMod.h"
#include "game/data/BigInteger.h"
#include "game/data/ModTime.h"
#include "minigames/lucky/LuckyGameConfig.h"

namespace UI {

class LuckyGameMod : public BaseMod<LuckyGameMod> {
public:
    static constexpr const char* kGameIndexKey = "LuckyGameMod_gameIndex";
    static constexpr const char* kTimeNextKey = "LuckyGameMod_timeNext";

    void Awake() override {
        BaseMod<LuckyGameMod>::Awake();
        ModTime::AddDayListener(DayStep::NewDay, this, "LuckyGameMod", [this] { NewDay(); });
    }
    void OnDestroy() override {
        ModTime::RemoveDayListeners(this);
        BaseMod<LuckyGameMod>::OnDestroy();
    }

    // Reads the two counters and the table.
    void Load() override;
    void Save() override;
    // Reads the table again (and the counters when not loaded yet).
    void Init();
    // The day's plays and the cool-down back to 0.
    void NewDay();

    // The plays left today.
    int32_t GetLeftTimes() const;
    // Seconds of cool-down left (0 or less: none). Never more than one cool-down, so a clock set back
    // does not lock the game for longer.
    int64_t GetLeftTime() const;
    bool CanPlayGame() const { return GetLeftTime() <= 0 && GetLeftTimes() > 0; }
    // Counts a play and starts its cool-down.
    void StartGame();
    // A symbol drawn by the rows' weights (engine::Random::Default()); returns the reel's stop offset.
    float CalculateV(ItemType& type) const;
    // The same for a given draw r in [0, 1].
    float CalculateV(float r, ItemType& type) const;
    // Grants the first row of the type: its value for one (level 1), two (level 2) or three of a kind
    // (any other level). Returns the amount; 0 and nothing granted for a type with no row.
    BigInteger GetReward(ItemType itemType, int level) const;

    static int32_t PlaysPerDay();
    static int32_t CoolDown();

    int32_t gameIndex = 0;
    int64_t timeNext = 0;
    std::vector<LuckyGameConfig> LuckyGameConfigs;
    bool CanPlay = false;
    bool isInit = false;

private:
    void ReadCounters();
    void ReadTable();
};

}  // namespace UI
