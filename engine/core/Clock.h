#pragma once
// The one source of time for the engine and the game: a monotonic clock and the device's wall clock.
// Real while playing; simulated in tests and in the script runner, where the frame loop advances it,
// so an hour of play runs in milliseconds.
#include <cstdint>

namespace engine {

class Clock {
public:
    // Seconds on a clock that never goes back; the origin is arbitrary for the real clock and the
    // moment of UseSimulated for a simulated one.
    static double Monotonic();
    // Wall clock.
    static int64_t UnixMilliseconds();
    static int64_t UnixSeconds();
    // Offset of the local time zone from UTC, in seconds east (UTC+8 gives 28800).
    static int32_t UtcOffsetSeconds();

    static bool IsSimulated();
    static void UseReal();
    // From now on time moves only by Advance (the frame loop calls it), starting at this wall time.
    static void UseSimulated(int64_t startUnixMilliseconds, int32_t utcOffsetSeconds = 0);
    // Moves the simulated clock; ignored (logged) while the clock is real or for negative values.
    static void Advance(double seconds);

    // Wall time a simulated clock starts at unless told otherwise: 2026-01-01 00:00:00 UTC.
    static constexpr int64_t kDefaultStartUnixMilliseconds = 1767225600000;
};

}  // namespace engine
