/*
 * Drives the engine one frame at a time and holds the application-wide flags, the hooks and the
 * list of opened addresses in one State object. RunSeconds and RunUntilQuit both come down to
 * Frame, which brings the clocks up to date and then runs the phases in a fixed order, with
 * destroys and scene loads at the end, when no update or routine is still running. An in-frame
 * flag in Runtime makes Frame and Reset refuse to run inside a frame.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
};

struct State {
    std::vector<Hook> hooks;
    std::vector<Hook> resetHooks;
    int nextHook = 1;
    bool paused = false;
    bool focused = true;
    bool quitting = false;
    std::vector<std::string> openedUrls;
};

State& state() {
    // Never destroyed: objects left at exit may still reach it from their destructors.
    static State* s = new State;
    return *s;
}

void RunHooks(FramePhase phase) {
    auto hooks = state().hooks;  // a hook may add or remove hooks
    for (const Hook& hook : hooks) {
        if (hook.phase != phase) continue;
        // A throwing hook is logged and the loop goes on, so one failing subsystem doesn't cost
        // the others their turn.
        try {
            hook.fn();
        } catch (...) {
            Log::Error("frame hook failed: " + detail::DescribeException(std::current_exception()));
        }
    }
}

// Marks the frame as running through its lifetime, so the flag is cleared even when an exception
// leaves Frame.
struct FrameScope {
    FrameScope() { detail::Runtime::SetInFrame(true); }
    ~FrameScope() { detail::Runtime::SetInFrame(false); }
};

}  // namespace

void Application::Frame(double dt) {
    if (detail::Runtime::InFrame()) {
        Log::Error("Application::Frame called from inside a frame; ignored");
        return;
    }
    // Written as a negated comparison so that NaN, for which every ordering test is false, also
    // becomes 0.
    if (!(dt >= 0)) dt = 0;
    FrameScope scope;
    // The clock moves before Time::BeginFrame, so everything in this frame that reads a simulated
    // clock sees the time at the frame's end.
    if (Clock::IsSimulated()) Clock::Advance(dt);
    Time::BeginFrame(dt);
    RunHooks(FramePhase::Input);
    detail::Runtime::RunStarts();
    RunHooks(FramePhase::Physics);
    detail::Runtime::RunUpdates();
    RoutineScheduler::RunDue();
    RunHooks(FramePhase::Tweens);
    detail::Runtime::RunLateUpdates();
    RoutineScheduler::RunEndOfFrame();
    detail::Runtime::RunDestroys();
    SceneManager::ProcessLoads();
    detail::Runtime::Compact();
}

void Application::RunSeconds(double seconds, double fps) {
    if (!(fps > 0)) fps = 60;
    // Rounds to the nearest whole frame: 0.99 seconds at 60 fps is 59.4, so 59 frames run.
    // Negative seconds run none.
    const long long frames = std::llround(std::max(0.0, seconds) * fps);
    const double dt = 1.0 / fps;
    for (long long i = 0; i < frames; ++i) Frame(dt);
}

void Application::RunUntilQuit(double fps) {
    if (!(fps > 0)) fps = 60;
    const double period = 1.0 / fps;
    double last = Clock::Monotonic();
    double dt = period;
    // Tested between frames only, so a Quit from inside a frame lets that frame finish.
    while (!state().quitting) {
        Frame(dt);
        if (Clock::IsSimulated()) {
            dt = period;
            continue;
        }
        double spent = Clock::Monotonic() - last;
        // Sleeps off the rest of the period. At 50 fps the period is 20 ms: a frame that took 5 ms
        // sleeps about 15, while one that took 40 ms doesn't sleep.
        if (spent < period) std::this_thread::sleep_for(std::chrono::duration<double>(period - spent));
        double now = Clock::Monotonic();
        // The next step is the measured time, sleep included, so an overlong sleep or a slow frame
        // shows up in dt and game time keeps pace with the clock.
        dt = now - last;
        last = now;
    }
}

void Application::Pause(bool paused) {
    // Set before the broadcast, so a handler that asks isPaused gets the new answer.
    state().paused = paused;
    detail::Runtime::Send(detail::Runtime::Broadcast::Pause, paused);
    // A phone may end a paused application without a word: what the pause saved must be on disk.
    if (paused) PlayerPrefs::Flush();
}

void Application::Focus(bool focused) {
    state().focused = focused;
    detail::Runtime::Send(detail::Runtime::Broadcast::Focus, focused);
}

void Application::Quit() {
    if (state().quitting) return;
    // Set before the broadcast, so a handler that calls Quit again returns at once instead of
    // broadcasting a second time.
    state().quitting = true;
    detail::Runtime::Send(detail::Runtime::Broadcast::Quit, false);
    // Saved after the broadcast, so values that the quit handlers store are included.
    PlayerPrefs::Save();
}

bool Application::isPaused() { return state().paused; }
bool Application::isFocused() { return state().focused; }
bool Application::isQuitting() { return state().quitting; }
bool Application::inFrame() { return detail::Runtime::InFrame(); }

int Application::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    State& s = state();
    // Frame hooks and reset hooks draw from one counter, which Reset leaves alone, so an id isn't
    // handed out twice.
    s.hooks.push_back(Hook{s.nextHook, phase, std::move(hook)});
    return s.nextHook++;
}

int Application::AddResetHook(std::function<void()> hook) {
    State& s = state();
    // The phase only fills the field; Reset runs these hooks without looking at it.
    s.resetHooks.push_back(Hook{s.nextHook, FramePhase::Input, std::move(hook)});
    return s.nextHook++;
}

void Application::RemoveFrameHook(int id) {
    std::erase_if(state().hooks, [id](const Hook& h) { return h.id == id; });
}

void Application::Reset() {
    if (detail::Runtime::InFrame()) {
        Log::Error("Application::Reset called from inside a frame; ignored");
        return;
    }
    // Iterates over a copy because a hook may register another one, which could reallocate the
    // vector being walked.
    for (const Hook& hook : std::vector<Hook>(state().resetHooks)) hook.fn();
    SceneManager::Reset();
    RoutineScheduler::Clear();
    detail::Runtime::Clear();
    Time::SetTimeScale(1);
    Clock::UseSimulated(Clock::kDefaultStartUnixMilliseconds, 0);
    Time::Reset();
    State& s = state();
    s.paused = false;
    s.focused = true;
    s.quitting = false;
    s.openedUrls.clear();
}

bool Application::OpenURL(std::string_view url) {
    auto startsWith = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        }
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) {
        Log::Error("OpenURL: only http and https addresses are opened");
        return false;
    }
    // The explicit length 3 keeps the leading NUL in the search set; without it the view would be
    // empty. A NUL inside the address would also cut the argument short.
    if (url.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos) {
        Log::Error("OpenURL: an address with control characters is refused");
        return false;
    }
    // Recorded before the launch, so the address stays in the list even when no browser could be
    // started.
    state().openedUrls.emplace_back(url);
    if (Clock::IsSimulated()) return true;
    // The browser gets the address as one argument, never through a shell.
    std::string arg(url);
    // The argument vector takes mutable char pointers, hence an array rather than a string
    // literal.
    char prog[] = "xdg-open";
    char* argv[] = {prog, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("OpenURL: no system browser could be started");
        return false;
    }
    // Reap it off the main thread; xdg-open returns once the browser has the address.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

const std::vector<std::string>& Application::OpenedURLs() { return state().openedUrls; }

}  // namespace engine
