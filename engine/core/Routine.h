#pragma once
// Timed routines as C++20 coroutines. A routine belongs to a behaviour (Behaviour::StartRoutine),
// runs its first step inside StartRoutine, and then resumes once per frame at most, at the point the
// frame loop gives its waits:
//   co_await Wait(s)          s seconds of scaled time (stops while the time scale is 0)
//   co_await WaitRealtime(s)  s seconds of unscaled time
//   co_await NextFrame()      the routine phase of the next frame
//   co_await EndOfFrame()     the end of this frame, after LateUpdate
//   co_await WaitUntil(pred)  the first routine phase, from the next frame on, where pred() is true
//   co_await OtherRoutine()   runs a nested routine to its end; its exception reaches the awaiter
// Every wait resumes on a later frame than the one it started in (EndOfFrame: later in the same one).
// An exception that leaves the routine ends it alone and is logged.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Routine {
public:
    struct promise_type {
        uint32_t task = 0;  // scheduler slot of the started routine this frame runs in
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                std::coroutine_handle<> next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return bool(handle_); }

    // Awaiting a routine from inside another one runs it as part of the awaiting routine.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().task = parent.promise().task;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

    // Takes the coroutine out of this object; for the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Identifies a started routine; stays valid (reading as not running) after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineScheduler;
    RoutineHandle(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

namespace detail {
// Registration of a suspended routine frame with the scheduler (RoutineScheduler.cpp).
void SuspendScaled(uint32_t task, std::coroutine_handle<> frame, double dueTime);
void SuspendRealtime(uint32_t task, std::coroutine_handle<> frame, double dueTime);
void SuspendNextFrame(uint32_t task, std::coroutine_handle<> frame);
void SuspendEndOfFrame(uint32_t task, std::coroutine_handle<> frame);
void SuspendUntil(uint32_t task, std::coroutine_handle<> frame, std::function<bool()> predicate);
double ScaledNow();
double RealtimeNow();
}  // namespace detail

// The waits are plain values: one may be made once and awaited many times.
class Wait {
public:
    explicit Wait(double seconds) : seconds_(seconds) {}
    double seconds() const { return seconds_; }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendScaled(h.promise().task, h, detail::ScaledNow() + seconds_);
    }
    void await_resume() const noexcept {}

private:
    double seconds_;
};

class WaitRealtime {
public:
    explicit WaitRealtime(double seconds) : seconds_(seconds) {}
    double seconds() const { return seconds_; }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRealtime(h.promise().task, h, detail::RealtimeNow() + seconds_);
    }
    void await_resume() const noexcept {}

private:
    double seconds_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendNextFrame(h.promise().task, h); }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendEndOfFrame(h.promise().task, h); }
    void await_resume() const noexcept {}
};

class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendUntil(h.promise().task, h, predicate_); }
    void await_resume() const noexcept {}

private:
    std::function<bool()> predicate_;
};

namespace detail {
// Scaled-time wait to an absolute point of Time::time(); keeps repeating calls free of drift.
class WaitUntilScaledTime {
public:
    explicit WaitUntilScaledTime(double time) : time_(time) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { SuspendScaled(h.promise().task, h, time_); }
    void await_resume() const noexcept {}

private:
    double time_;
};
}  // namespace detail

}  // namespace engine
