/*
 * Runs a caller's task after a delay as a coroutine on the host, skipping an empty task; host_ is
 * overwritten even by null.
 */
#include "foundation/nu/Timer.h"

#include "engine/core/Routine.h"

namespace NuTool {

namespace {
engine::Routine DelayThen(double delay, std::function<void()> task) {
    co_await engine::Wait(delay);
    if (task) task();
}
}  // namespace

void Timer::WaitToDo(engine::Behaviour* host, double delay, std::function<void()> task) {
    host_ = host;
    if (!host) return;
    host->StartRoutine(DelayThen(delay, std::move(task)));
}

}  // namespace NuTool
