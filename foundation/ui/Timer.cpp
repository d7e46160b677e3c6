/*
 * Runs callbacks later, as routines on one shared timer component. Each static starter moves its
 * callback into a coroutine that waits and then calls it, while Require supplies the component or
 * throws. Waiting pop-ups also poll the dialog count through RootDialogGroupCount, a hook set from
 * outside, so this code does not depend on the dialog stack.
 */
#include "foundation/ui/Timer.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"

namespace UI {

std::function<int()> Timer::RootDialogGroupCount;

const engine::Wait& Timer::WaitDialogSecond() {
    static const engine::Wait wait(0.5);
    return wait;
}

void Timer::Awake() { ins_ = this; }

void Timer::OnDestroy() {
    // A newer timer may have taken over ins_ already; destroying the old one must not clear it.
    if (ins_ == this) ins_ = nullptr;
}

Timer& Timer::Require() {
    if (!ins_) throw std::logic_error("[Timer] no timer object exists");
    return *ins_;
}

// cb is taken by value so that it lives in the coroutine frame across the wait; a reference could
// dangle by then.
engine::Routine Timer::DoSchedule(std::function<void()> cb, double time, bool real) {
    if (real) {
        co_await engine::WaitRealtime(time);
    } else {
        co_await engine::Wait(time);
    }
    if (cb) cb();
}

engine::RoutineHandle Timer::Schedule(std::function<void()> cb, double time, bool real) {
    return Require().StartRoutine(DoSchedule(std::move(cb), time, real));
}

engine::Routine Timer::RunEndOfFrame(std::function<void()> cb) {
    co_await engine::EndOfFrame();
    if (cb) cb();
}

engine::RoutineHandle Timer::EndOfFrame(std::function<void()> cb) {
    return Require().StartRoutine(RunEndOfFrame(std::move(cb)));
}

engine::Routine Timer::RunLoop(std::function<void()> cb, double time) {
    const engine::WaitRealtime wait(time);
    for (;;) {
        co_await wait;
        // One failing pass (a save, a payout) must not end the loop for the rest of the run.
        try {
            if (cb) cb();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[Timer] repeating task failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("[Timer] repeating task failed");
        }
    }
}

engine::RoutineHandle Timer::LoopTask(std::function<void()> cb, double time) {
    return Require().StartRoutine(RunLoop(std::move(cb), time));
}

engine::Routine Timer::RunWaitShowDialog(std::function<void()> cb, double wait) {
    // Yields even when wait is 0 and no dialog is open, so cb does not run inside the
    // WaitShowDialog call.
    co_await engine::NextFrame();
    if (wait > 0) co_await engine::WaitRealtime(wait);
    while (IsDialogShowed()) co_await WaitDialogSecond();
    if (cb) cb();
}

void Timer::WaitShowDialog(std::function<void()> cb, double wait) {
    Require().StartRoutine(RunWaitShowDialog(std::move(cb), wait));
}

bool Timer::IsDialogShow(int count) {
    const int groups = RootDialogGroupCount ? RootDialogGroupCount() : 0;
    // Strictly greater: with a count of 1, a page holding one group gives false and one holding
    // two gives true.
    return groups > count;
}

void Timer::Stop(const engine::RoutineHandle& handle) {
    // Does not go through Require, so stopping a handle after the timer is destroyed does nothing
    // instead of throwing.
    if (ins_) ins_->StopRoutine(handle);
}

}  // namespace UI

ENGINE_REGISTER_COMPONENT(UI::Timer, "Timer");
