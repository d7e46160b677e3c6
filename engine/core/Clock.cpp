/*
 * Answers each time query from either the system clocks or a simulated state, chosen by one flag.
 * Simulated wall time is derived from the start time plus the seconds advanced, so the monotonic
 * and wall clocks can't drift apart.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/services/Log.h"

namespace engine {

namespace {
struct State {
    bool simulated = false;
    double simulatedMonotonic = 0;  // seconds advanced since UseSimulated
    int64_t simulatedStartMs = 0;
    int32_t simulatedOffset = 0;
};
State& state() {
    // Never destroyed: objects left at exit may still reach it from their destructors.
    static State* s = new State;
    return *s;
}

double RealMonotonic() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double Clock::Monotonic() {
    const State& s = state();
    return s.simulated ? s.simulatedMonotonic : RealMonotonic();
}

int64_t Clock::UnixMilliseconds() {
    const State& s = state();
    // Rounds the running total rather than each step, so errors don't pile up: 0.0166 seconds
    // after the start reads as 17 ms.
    if (s.simulated) return s.simulatedStartMs + int64_t(std::llround(s.simulatedMonotonic * 1000.0));
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::UnixSeconds() {
    int64_t ms = UnixMilliseconds();
    // Rounds down for times before 1970 as well: -1500 ms gives -(2499 / 1000), so -2, where plain
    // division would give -1.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

int32_t Clock::UtcOffsetSeconds() {
    const State& s = state();
    if (s.simulated) return s.simulatedOffset;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    return int32_t(local.tm_gmtoff);
}

bool Clock::IsSimulated() { return state().simulated; }

void Clock::UseReal() { state().simulated = false; }

void Clock::UseSimulated(int64_t startUnixMilliseconds, int32_t utcOffsetSeconds) {
    State& s = state();
    s.simulated = true;
    // Starting again also rewinds the monotonic clock to 0, so readings taken earlier can't be
    // compared with later ones.
    s.simulatedMonotonic = 0;
    s.simulatedStartMs = startUnixMilliseconds;
    s.simulatedOffset = utcOffsetSeconds;
}

void Clock::Advance(double seconds) {
    State& s = state();
    if (!s.simulated) {
        Log::Warning("Clock::Advance ignored: the clock is real");
        return;
    }
    // The negated test also turns away NaN, which would otherwise stick in the total for good.
    if (!(seconds >= 0)) {
        Log::Warning("Clock::Advance ignored: negative or invalid step");
        return;
    }
    s.simulatedMonotonic += seconds;
}

}  // namespace engine
