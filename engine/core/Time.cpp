#include "engine/core/Time.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
struct State {
    double delta = 0;
    double unscaledDelta = 0;
    double scale = 1;
    double time = 0;
    double unscaledTime = 0;
    double startup = Clock::Monotonic();
    int64_t frames = 0;
};
State& state() {
    // Never destroyed: objects left at exit may still reach it from their destructors.
    static State* s = new State;
    return *s;
}
}  // namespace

float Time::deltaTime() { return float(state().delta); }
float Time::unscaledDeltaTime() { return float(state().unscaledDelta); }
float Time::timeScale() { return float(state().scale); }

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0)) {
        Log::Warning("time scale " + std::to_string(scale) + " is not allowed; using 0");
        scale = 0;
    }
    state().scale = scale;
}

double Time::time() { return state().time; }
double Time::unscaledTime() { return state().unscaledTime; }
double Time::realtimeSinceStartup() {
    // A simulated clock starts at 0 when it is set, so scripts and tests read the same values each run.
    return Clock::IsSimulated() ? Clock::Monotonic() : Clock::Monotonic() - state().startup;
}
int64_t Time::frameCount() { return state().frames; }

void Time::BeginFrame(double unscaledDelta) {
    State& s = state();
    if (!(unscaledDelta >= 0)) unscaledDelta = 0;
    s.unscaledDelta = unscaledDelta;
    s.delta = unscaledDelta * s.scale;
    s.time += s.delta;
    s.unscaledTime += unscaledDelta;
    ++s.frames;
}

void Time::Reset() {
    State& s = state();
    s = State{};
    s.startup = Clock::Monotonic();
}

}  // namespace engine
