#pragma once
// The monthly sign-in calendar: one reward per day of the current month (the calendar date of the
// game clock in UTC+8), today's cell signed once, the earliest missed day made up by a video a few
// times a day, streak rewards tier by tier for runs of signed days, and the month's special animal.
//
// Each day pays once: a sign and a make-up check their cell again before they pay, and the month is
// tested again before each, so a run into a later month starts a fresh calendar. A clock set back
// into an earlier month keeps this month's signs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Sprite.h"
#include "foundation/modules/BaseMod.h"
#include "game/data/ItemType.h"
#include "game/data/ModTime.h"

namespace UI {

struct MonthSignCellData {
    int32_t Day = 0;
    int32_t RewardType = 0;
    int32_t CompWay = 0;
    float RewardValue = 0;
    int32_t State = 4;
};

struct MonthSignExtraAwardData {
    int32_t SignDay = 0;
    int32_t Reward1type = 0;
    int32_t Reward1 = 0;
    int32_t Reward2type = 0;
    int32_t Reward2 = 0;
};

// The cell states.
enum MonthSignState : int32_t { Missed = 1, TodayOpen = 2, Signed = 3, Future = 4, MakeUp = 5 };

class MonthSignMod : public BaseMod<MonthSignMod> {
public:
    static constexpr const char* kSitKey = "MonthSignMod_monthSignSit";
    static constexpr const char* kSitRealKey = "MonthSignMod_monthSignSitReal";
    static constexpr const char* kLastSignKey = "MonthSignMod_lastSign";
    static constexpr const char* kLastSignMonthKey = "MonthSignMod_lastSignMonth";
    static constexpr const char* kAnimalIdKey = "MonthSignMod_animalID";
    static constexpr const char* kExtraSignKey = "MonthSignMod_extraSign";
    static constexpr const char* kExtraAwardIndexKey = "MonthSignMod_extraAwardindex";

    void Load() override;
    void Save() override;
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

    // Once per run: the saved values (when not loaded yet), the tables and the month test.
    static void Init();
    // Today's sign-in opens; the make-up signs are refilled from the client configuration.
    static void NewDay();

    static MonthSignMod* Ins() { return ::Singleton<MonthSignMod>::Ins(); }

    // The UTC+8 calendar date of the game clock, its month key (year × 12 + month) and its length.
    static GameDate CalendarToday();
    static int32_t MonthKey(const GameDate& date) { return static_cast<int32_t>(date.year * 12 + date.month); }
    static int DaysInMonth(int64_t year, int month);

    // Resets the calendar when the stored month is earlier than the current one (and draws the
    // month's animal); true when it did.
    bool CheckMonth();
    // Whether the tables read; without them the calendar is not offered.
    bool Available() const { return tablesOk_; }

    // The cells with fresh states; empty when the tables are not usable.
    std::vector<MonthSignCellData>& MonthSignCellDatas();
    // Signs today's cell; false (nothing paid) when the cell is not today's or today is signed.
    bool Sign(const MonthSignCellData& cell);
    // Makes up a missed day; false (nothing paid) unless the cell can be made up and a make-up is left.
    bool SignExtra(const MonthSignCellData& cell);

    bool CanUseMonthSignExtra() const { return extraSign > 0; }
    int MaxConSignDays() const { return MaxRun(monthSignSit); }
    int MaxConSignDaysReal() const { return MaxRun(monthSignSitReal); }
    int SignDays() const;
    static int MaxRun(int32_t bits);
    const MonthSignExtraAwardData* GetCurrentMonthSignExtraAwardData() const;
    engine::SpriteRef GetAwardSprite(int32_t type) const;

    bool CanMonthSign = false;
    bool isInit = false;
    int32_t monthSignSit = 0;
    int32_t monthSignSitReal = 0;
    int64_t lastSign = 0;
    int32_t lastSignMonth = 0;
    int32_t animalID = 1028;
    int32_t extraSign = 0;
    int32_t extraAwardindex = 0;
    std::vector<int32_t> specialAnimalChip;
    std::vector<MonthSignExtraAwardData> monthSignExtraAwardDatas;

private:
    bool ReadTables();
    void RefreshStates();
    void GetMonthSignRewardExtra();
    static void Grant(const MonthSignCellData& cell, int32_t animal);

    bool loaded_ = false;
    bool tablesRead_ = false;
    bool tablesOk_ = false;
    std::vector<MonthSignCellData> monthRows_;  // the 31 rows of the table
    std::vector<MonthSignCellData> monthSignCellDatas;
};

}  // namespace UI
