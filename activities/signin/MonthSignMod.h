#pragma once
// The monthly sign-in module: so far what the game clock calls at start and on a new day.
#include <cstdint>

#include "foundation/modules/BaseMod.h"
#include "game/data/ModTime.h"

namespace UI {

class MonthSignMod : public BaseMod<MonthSignMod> {
public:
    static constexpr const char* kExtraSignKey = "MonthSignMod_extraSign";

    void Load() override {}
    void Save() override {}
    // The clock reads the month at its start and opens the day's sign-in on a new day.
    void Awake() override {
        BaseMod<MonthSignMod>::Awake();
        ModTime::AddDayListener(DayStep::ClockStart, this, "MonthSignMod", [] { Init(); });
        ModTime::AddDayListener(DayStep::NewDay, this, "MonthSignMod", [] { NewDay(); });
    }
    void OnDestroy() override {
        ModTime::RemoveDayListeners(this);
        BaseMod<MonthSignMod>::OnDestroy();
    }

    // Reads the month's sign state once; the calendar comes with the sign-in activity.
    static void Init() {}
    // Today's sign-in opens; the make-up sign-ins come from the client configuration.
    static void NewDay();

    static MonthSignMod* Ins() { return ::Singleton<MonthSignMod>::Ins(); }
    bool CanMonthSign = false;
    int32_t extraSign = 0;
    bool CanUseMonthSignExtra() const { return extraSign > 0; }
};

}  // namespace UI
