/*
 * Turns changes of a behaviour's enabled flag and of its object's active state into hook calls,
 * and ties its routines to its lifetime. The hierarchy calls HandleActivated and
 * HandleDeactivated, SetEnabled covers the behaviour's own switch, and live_ records whether
 * OnEnable is still owed an OnDisable. Flags change before the hook that reports them, since a
 * hook may re-enter these methods or delete the behaviour. Routines and Invoke calls share the
 * scheduler and differ by kind.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"

namespace engine {

using detail::Guarded;

Behaviour::~Behaviour() {
    RoutineScheduler::StopAllOf(this);
    detail::Runtime::Unregister(this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled) {
        // Before Awake only the flag is recorded; HandleActivated reads it once the object becomes
        // active.
        if (!destroyed_ && awoken_ && !live_ && gameObject() && gameObject()->activeInHierarchy()) EnterEnabled();
    } else if (live_) {
        live_ = false;
        Guarded(this, "OnDisable", [this] { OnDisable(); });
    }
}

void Behaviour::EnterEnabled() {
    // Set before OnEnable runs, so a hook that disables the behaviour again still gets its
    // OnDisable.
    live_ = true;
    if (!started_) detail::Runtime::QueueStart(this);
    Guarded(this, "OnEnable", [this] { OnEnable(); });
}

void Behaviour::HandleActivated() {
    if (destroyed_ || !gameObject()->activeInHierarchy()) return;
    if (!awoken_) {
        // Set before the call, so an Awake that switches its object off and on doesn't run twice.
        awoken_ = true;
        Ref<Behaviour> self(this);
        Guarded(this, "Awake", [this] { Awake(); });
        // Awake may have deleted, destroyed or deactivated this behaviour. The reference is tested
        // first because the members can't be read after deletion.
        if (!self || destroyed_ || !gameObject()->activeInHierarchy()) return;
    }
    // A nested activation during Awake may already have entered the enabled state, so live_ is
    // checked again.
    if (enabled_ && !live_) EnterEnabled();
}

void Behaviour::HandleDeactivated() {
    // An earlier hook of the same change may have switched the object back on; then there is
    // nothing to end.
    if (gameObject()->activeInHierarchy()) return;
    // Outside the live_ test because a disabled behaviour can still own running routines.
    RoutineScheduler::StopAllOf(this);
    if (live_) {
        live_ = false;
        Guarded(this, "OnDisable", [this] { OnDisable(); });
    }
}

void Behaviour::HandleDestroy() {
    if (destroyed_) return;
    RoutineScheduler::StopAllOf(this);
    Ref<Behaviour> self(this);
    if (live_) {
        live_ = false;
        Guarded(this, "OnDisable", [this] { OnDisable(); });
        if (!self) return;
    }
    // Set between the two hooks: StartRoutine and Invoke refuse from here on, while routines begun
    // in OnDisable are caught by the last line.
    destroyed_ = true;
    if (awoken_) Guarded(this, "OnDestroy", [this] { OnDestroy(); });
    if (self) RoutineScheduler::StopAllOf(this);  // anything the hooks started
}

namespace {

bool CanRun(const Behaviour& b, std::string_view what, std::string_view key) {
    if (b.gameObject() && b.gameObject()->activeInHierarchy()) return true;
    std::string text(what);
    if (!key.empty()) text += " \"" + std::string(key) + "\"";
    text += " not started: \"" + b.name() + "\" is inactive or destroyed";
    Log::Error(text);
    return false;
}

// The function is taken by value, so it lives in the coroutine's frame across the wait; a
// reference could dangle.
Routine InvokeOnce(double delay, std::function<void()> fn) {
    co_await Wait(delay);
    fn();
}

Routine InvokeEvery(double delay, double period, std::function<void()> fn) {
    // Due times build on the previous due time, not on when the call ran, so lateness doesn't add
    // up. From time 0 with delay 1 and period 0.5 they are 1, 1.5 and 2, even if the first call
    // ran at 1.03.
    double next = Time::time() + delay;
    for (;;) {
        co_await detail::WaitUntilScaledTime(next);
        fn();
        // With a period of 0 or less the next call is due at the current time, which avoids a due
        // time that stands still or moves backwards.
        next = period > 0 ? next + period : Time::time();
    }
}

}  // namespace

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string_view key) {
    if (!routine.valid() || destroyed_ || !CanRun(*this, "routine", key)) return {};
    return RoutineScheduler::Start(this, std::move(routine), key, RoutineScheduler::Kind::Routine);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    Behaviour* owner = RoutineScheduler::OwnerOf(handle);
    if (!owner) return;
    // A handle can belong to another behaviour; only the owner may stop it through this call.
    if (owner != this) {
        Log::Warning("StopRoutine on \"" + name() + "\" for a routine of \"" + owner->name() + "\" ignored");
        return;
    }
    RoutineScheduler::Stop(handle);
}

// The kind keeps the two families apart: stopping routine "x" leaves an Invoke under "x" pending.
void Behaviour::StopRoutine(std::string_view key) { RoutineScheduler::StopOwned(this, RoutineScheduler::Kind::Routine, &key); }

void Behaviour::StopAllRoutines() { RoutineScheduler::StopOwned(this, RoutineScheduler::Kind::Routine, nullptr); }

void Behaviour::Invoke(std::string_view key, double delay, std::function<void()> fn) {
    if (!fn || destroyed_ || !CanRun(*this, "Invoke", key)) return;
    RoutineScheduler::Start(this, InvokeOnce(delay, std::move(fn)), key, RoutineScheduler::Kind::Invoke);
}

void Behaviour::InvokeRepeating(std::string_view key, double delay, double period, std::function<void()> fn) {
    if (!fn || destroyed_ || !CanRun(*this, "InvokeRepeating", key)) return;
    RoutineScheduler::Start(this, InvokeEvery(delay, period, std::move(fn)), key, RoutineScheduler::Kind::Invoke);
}

void Behaviour::CancelInvoke(std::string_view key) { RoutineScheduler::StopOwned(this, RoutineScheduler::Kind::Invoke, &key); }

void Behaviour::CancelInvoke() { RoutineScheduler::StopOwned(this, RoutineScheduler::Kind::Invoke, nullptr); }

bool Behaviour::IsInvoking(std::string_view key) const {
    return RoutineScheduler::HasOwned(this, RoutineScheduler::Kind::Invoke, &key);
}

bool Behaviour::IsInvoking() const { return RoutineScheduler::HasOwned(this, RoutineScheduler::Kind::Invoke, nullptr); }

}  // namespace engine
