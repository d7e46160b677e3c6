#pragma once
// The park's play clock: seconds of game time (ModTime) since the game was first opened, the
// first-play time kept encrypted under "firstInGameTime". Seasons, day and night and the weather all
// run on it; none uses the calendar.
#include <cstdint>
#include <string_view>

namespace UI {

class PlayClock {
public:
    static constexpr std::string_view kFirstKey = "firstInGameTime";
    static constexpr int64_t kSeasonSeconds = 172800;  // two days
    static constexpr int64_t kPhaseSeconds = 7200;     // two hours of day, two of night
    static constexpr int64_t kWeatherSeconds = 3600;

    // Whether the game clock is there yet.
    static bool HasClock();
    // The game clock's Unix seconds; 0 without it.
    static int64_t Now();
    // Writes the first-play time (now) and the plain marker once, the first time the park opens.
    static void EnsureFirstPlayTime();
    // The first-play time; now when none is stored.
    static int64_t FirstPlayTime();
    static void SetFirstPlayTime(int64_t t);
    // Now minus the first-play time (negative while the clock is behind it).
    static int64_t Elapsed();
    // 0 day, 1 night by the clock: (elapsed div 7200) mod 2; 0 while elapsed is negative.
    static int PhaseOf(int64_t elapsed);
};

}  // namespace UI
