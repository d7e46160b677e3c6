#pragma once
// The scene timer: delayed, end-of-frame and repeating actions for code without a component of its
// own, all run as routines on the one timer object, and the queue of automatic pop-ups that wait
// until no dialog is open on the root dialog stack.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace UI {

class Timer : public engine::Behaviour {
public:
    // The timer instance: the last created, null once it is destroyed.
    static Timer* ins() { return ins_; }

    // 0.5 s of scaled time, shared by every dialog wait.
    static const engine::Wait& WaitDialogSecond();
    // A new 1 s real-time wait, for callers' own routines.
    static engine::WaitRealtime Wait1S() { return engine::WaitRealtime(1.0); }

    // Runs cb once after `time` seconds (real time when `real`, else scaled); never inside the call.
    // Every starter throws std::logic_error while no timer object exists.
    static engine::RoutineHandle Schedule(std::function<void()> cb, double time, bool real);
    // The routine behind Schedule, for callers that run it on a component of their own.
    static engine::Routine DoSchedule(std::function<void()> cb, double time, bool real);
    // Runs cb once at the end of the current frame (outside a frame: of the next one).
    static engine::RoutineHandle EndOfFrame(std::function<void()> cb);
    // Forever: waits `time` seconds of real time, then runs cb; the next wait starts when cb has
    // returned. A cb that throws is logged and the loop goes on.
    static engine::RoutineHandle LoopTask(std::function<void()> cb, double time);
    // Runs cb once no dialog is open: after one frame and `wait` seconds of real time, checks
    // IsDialogShowed every 0.5 s of scaled time.
    static void WaitShowDialog(std::function<void()> cb, double wait);
    // Whether the top page of the root dialog stack holds more than `count` groups.
    static bool IsDialogShow(int count);
    // IsDialogShow(1): a dialog is open above the page's first group.
    static bool IsDialogShowed() { return IsDialogShow(1); }
    // Stops an action started here; ended or unknown handles are ignored.
    static void Stop(const engine::RoutineHandle& handle);

    // The number of groups on the top page of the root dialog stack (0 when it has no page). The
    // root stack sets this when it is created; while unset, no dialog counts as open.
    static std::function<int()> RootDialogGroupCount;

    void Awake() override;
    void OnDestroy() override;

private:
    static Timer& Require();
    static engine::Routine RunEndOfFrame(std::function<void()> cb);
    static engine::Routine RunLoop(std::function<void()> cb, double time);
    static engine::Routine RunWaitShowDialog(std::function<void()> cb, double wait);

    inline static Timer* ins_ = nullptr;
};

}  // namespace UI
