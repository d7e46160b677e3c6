#pragma once
// The frame loop. One frame runs, in order: input hooks, Start of newly enabled behaviours, physics
// hooks, Update (creation order), routines that are due, tween hooks, LateUpdate, end-of-frame
// routines, deferred destroys, scene loads. Tests and the script runner drive it with simulated time; RunUntilQuit
// drives it in real time.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FramePhase { Input, Physics, Tweens };

class Application {
public:
    // Runs one frame of `dt` unscaled seconds; a simulated clock advances by dt first.
    static void Frame(double dt);
    // Runs round(seconds * fps) frames of 1/fps seconds each.
    static void RunSeconds(double seconds, double fps = 60);
    // Runs frames against the real clock at about `fps` until Quit; with a simulated clock, as fast
    // as it can.
    static void RunUntilQuit(double fps = 60);

    // Broadcasts to every live behaviour (awake and not destroyed), in creation order.
    static void Pause(bool paused);
    static void Focus(bool focused);
    // Broadcasts OnApplicationQuit once and marks the application as quitting.
    static void Quit();
    static bool isPaused();
    static bool isFocused();
    static bool isQuitting();
    static bool inFrame();

    // Opens an address in the system browser: http and https only (anything else is refused, false).
    // Addresses are never logged (they may carry a login token). Under simulated time (tests,
    // scripts) nothing is launched; every address taken is recorded either way.
    static bool OpenURL(std::string_view url);
    // The addresses OpenURL took since the last Reset, oldest first.
    static const std::vector<std::string>& OpenedURLs();

    // Engine subsystems (input, tweens) hook into their place in the frame. Returns an id.
    static int AddFrameHook(FramePhase phase, std::function<void()> hook);
    static void RemoveFrameHook(int id);
    // Engine subsystems that keep state of their own (tweens) clear it on Reset. Returns an id.
    static int AddResetHook(std::function<void()> hook);

    // For tests: destroys every object (hooks delivered) and routine, cancels scene loads, resets
    // time and switches the clock to simulated time at its default start. Frame hooks and scene
    // builders stay.
    static void Reset();
};

}  // namespace engine
