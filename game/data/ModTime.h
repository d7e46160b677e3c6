#pragma once
// The game clock: the device's Unix seconds corrected by an offset fetched from an HTTP time source,
// the single time base of every timed feature. Once per run, 5 s after it starts, it also checks
// whether a new day began (UTC day index) and tells the modules that keep daily state.
//
// The time source is the setting clock.time-source (a base address; empty: none, the device clock
// is used and nothing is fetched). The fetch runs 0.5 s after start and every 60 s of game time, on
// the engine's HTTP layer with a 3 s time-out, so no frame waits for it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/modules/BaseMod.h"

namespace engine {
class HttpRequest;
}

namespace UI {

// A calendar date and time of day.
struct GameDate {
    int64_t year = 1970;
    int month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;  // Sunday 0
};

// The moments at which the clock tells the modules that keep daily state.
enum class DayStep {
    ClockStart,  // the clock starts
    NewDay,      // a new day: after the NewDay event, before the day is stored
    DayStored,   // a new day, once it is stored
    DayChecked,  // after each day check, new day or not
    Festival,    // the festival's start, a second after the clock starts
};

class ModTime : public BaseMod<ModTime> {
public:
    // The modules add their steps when they are created and remove them when they go, so the clock
    // knows none of them; each step runs its listeners in the order they were added.
    static void AddDayListener(DayStep step, const void* owner, std::string name, std::function<void()> call);
    static void RemoveDayListeners(const void* owner);
    // The names of a step's listeners, in their order.
    static std::vector<std::string> DayListeners(DayStep step);

    static constexpr std::string_view kLastDayKey = "LastDay";
    static constexpr std::string_view kTimePath = "/cgi-bin/gts/time5a.pr?a=1";
    static constexpr double kFetchTimeout = 3.0;
    static constexpr double kFirstFetch = 0.5;
    static constexpr double kFetchPeriod = 60.0;
    static constexpr double kNewDayDelay = 5.0;
    static constexpr double kFestivalDelay = 1.0;
    // The source's answer is taken as this much ahead of the moment it is read.
    static constexpr int64_t kFetchLeadSeconds = 15;
    static constexpr int32_t kCalendarZoneSeconds = 8 * 3600;
    // A time source's answer is taken only from 2020-01-01 to before 2200-01-01 (UTC).
    static constexpr int64_t kEarliestSourceTime = 1577836800;
    static constexpr int64_t kLatestSourceTime = 7258118400;
    // A stored day further ahead of today than this was stored by a wrong clock.
    static constexpr int64_t kMaxDaysAhead = 366;

    // Device Unix seconds plus the fetched offset.
    int64_t TimeStamp() const;
    // The game clock with its fraction of a second (device milliseconds plus the offset); without a
    // clock module, the device's time alone.
    static double PreciseNow();
    // The date and time at UTC+8.
    GameDate Today() const;
    // Days since 1970-01-01 in UTC.
    int64_t CurDay() const;
    int64_t offset() const { return offset_; }

    // The day index of the last processed day change; the setter writes the store at once. An
    // unreadable entry reads as 0 (one error) and stays as it is until set.
    static int64_t LastDay();
    static void SetLastDay(int64_t day);

    // Starts one fetch of the time source unless none is set or one is in flight.
    void GetNetDateTime();
    bool FetchInFlight() const;

    void Load() override;
    void Save() override {}
    void Start() override;
    void OnDestroy() override;

    // "Sun, 06 Nov 1994 08:49:37 GMT" (RFC 1123, English names whatever the language) to Unix
    // seconds; nullopt for anything else.
    static std::optional<int64_t> ParseHttpDate(std::string_view text);
    // The date and time of a Unix time shifted by zoneSeconds.
    static GameDate ToDate(int64_t unixSeconds, int32_t zoneSeconds = 0);

private:
    void OnFetchDone(engine::HttpRequest& request);
    engine::Routine NewDayRoutine();
    engine::Routine FestivalRoutine();
    static void RunDayStep(DayStep step);

    int64_t offset_ = 0;
    bool sourceRangeLogged_ = false;
    std::shared_ptr<engine::HttpRequest> fetch_;
};

}  // namespace UI
