#pragma once
// Frame time, read by game code. The frame loop (Application::Frame) advances it; delta values are
// in seconds and the scaled ones follow timeScale.
#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled duration of the current frame.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    // Takes effect from the next frame; negative values count as 0.
    static void SetTimeScale(float scale);
    // Scaled seconds since the start, at the beginning of this frame.
    static double time();
    // Unscaled seconds since the start, at the beginning of this frame.
    static double unscaledTime();
    // Seconds of the clock since the start, read now; with a simulated clock, since it was set (it
    // moves with the frames).
    static double realtimeSinceStartup();
    // Frames begun since the start; 0 before the first frame.
    static int64_t frameCount();

private:
    friend class Application;
    static void BeginFrame(double unscaledDelta);
    static void Reset();
};

}  // namespace engine
