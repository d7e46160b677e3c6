#pragma once
// The daily sign-in: a seven-day track paid in diamonds. A day counts once, on the game clock's UTC
// day; the track goes one cell further per signed day and starts over after the seventh, and a
// missed day does not reset it. Every value is stored as soon as it changes, so the module's own
// save writes nothing. After loading, the dialog pops up once on an unsigned day (tutorial done).
#include <cstdint>
#include <string_view>

#include "foundation/modules/BaseMod.h"
#include "json/JToken.h"

namespace UI {

enum class DailyStatus { None = 0, CanGet = 1, AlreadyGet = 2, Break = 3 };

class DailySign : public BaseMod<DailySign> {
public:
    static constexpr std::string_view kWatchedAdKey = "IsWatchedAD";
    static constexpr std::string_view kLastSignTimeKey = "LastSignTime";
    static constexpr std::string_view kDayNumKey = "SignDayNum";
    static constexpr int32_t kCycle = 7;

    static DailySign* Ins() { return ::Singleton<DailySign>::Ins(); }

    // Today's state on the game clock: AlreadyGet once signed at or after today's UTC start; CanGet
    // when never signed or signed yesterday; else Break. With no module there is nothing to sign.
    static DailyStatus Status();
    DailyStatus GetStatus() const;
    bool SignedToday() const;

    // Game-clock seconds of the last sign (0: never). Setting it stores it and counts one more
    // signed day of the cycle.
    int64_t LastSignTime() const { return lastSignTime_; }
    void SetLastSignTime(int64_t time);
    // Signed days of the current cycle, 0..7.
    int32_t DayNum() const { return dayNum_; }
    // A full cycle starts over on a day not yet signed.
    void CheckSign();

    // Diamonds of cell `index` of the configured track; 0 for a missing or non-number element.
    static int32_t GetReward(int index);

    // Read from the store, false when unset or unreadable.
    static bool IsWatchedAD();
    // Stores the flag at once.
    static void ChangeWatchAD(bool tmp);

    // After loading: the dialog, once the tutorial is done, today is unsigned and no dialog is open.
    void ShowDialog();

    void Load() override;
    void Save() override {}
    void OnDestroy() override;

private:
    int64_t lastSignTime_ = 0;
    int32_t dayNum_ = 0;
    int loadingListener_ = -1;
};

}  // namespace UI
