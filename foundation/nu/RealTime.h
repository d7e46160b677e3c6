#pragma once
// Real-time clock readings, unaffected by the time scale.
#include "engine/core/Time.h"

class RealTime {
public:
    // Real seconds since the application started.
    static double time() { return engine::Time::realtimeSinceStartup(); }
    // Real duration of the last frame.
    static float deltaTime() { return engine::Time::unscaledDeltaTime(); }
};
