/*
 * Runs coroutines for behaviours from a table of task slots. Start claims a slot and resumes the
 * first step; each wait then registers the suspended frame under a fresh ticket in a timer heap or
 * a list, and RunDue or RunEndOfFrame resumes entries whose ticket still matches. Stopping a
 * routine doesn't search those queues; its leftover entries fail the ticket test and are dropped
 * later. Resuming can grow the tables, so hold no Task reference across it.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

struct Task {
    Routine::Handle top;
    std::coroutine_handle<> suspended;  // innermost frame to resume
    Behaviour* owner = nullptr;
    std::string key;
    uint64_t ticket = 0;  // the wait the routine sits in; 0 while it sits in none
    uint32_t generation = 1;
    RoutineScheduler::Kind kind = RoutineScheduler::Kind::Routine;
    bool used = false;
    bool running = false;
    bool stopRequested = false;
};

struct TimerEntry {
    double due;
    uint64_t ticket;
    uint32_t task;
    int64_t frame;  // frame it was registered in: it never resumes in that frame
};
// priority_queue puts its greatest element on top, so the reversed comparison yields the earliest
// due time; equal times resume in ticket order, the order in which the waits were made.
struct LaterFirst {
    bool operator()(const TimerEntry& a, const TimerEntry& b) const {
        return a.due != b.due ? a.due > b.due : a.ticket > b.ticket;
    }
};
using TimerHeap = std::priority_queue<TimerEntry, std::vector<TimerEntry>, LaterFirst>;

struct FrameEntry {
    uint64_t ticket;
    uint32_t task;
    int64_t frame;
};

struct UntilEntry {
    uint64_t ticket;
    uint32_t task;
    int64_t frame;
    std::function<bool()> predicate;
};

struct State {
    std::vector<Task> tasks{Task{}};  // slot 0 is the empty handle
    std::vector<uint32_t> free;
    uint64_t nextTicket = 1;
    size_t running = 0;
    TimerHeap scaled;
    TimerHeap realtime;
    std::vector<FrameEntry> nextFrame;
    std::vector<FrameEntry> endOfFrame;
    std::vector<UntilEntry> until;
    size_t staleTimers = 0;  // heap entries of routines that no longer wait there
};

State& state() {
    // Never destroyed: objects left at exit may still reach it from their destructors.
    static State* s = new State;
    return *s;
}

bool Valid(uint32_t slot, uint32_t generation) {
    const State& s = state();
    return slot != 0 && slot < s.tasks.size() && s.tasks[slot].used && s.tasks[slot].generation == generation;
}

// Opens a new wait. `frame` may belong to a nested routine, so it is stored apart from `top`; the
// new ticket invalidates any earlier queue entry.
uint64_t Register(uint32_t task, std::coroutine_handle<> frame) {
    State& s = state();
    Task& t = s.tasks[task];
    t.suspended = frame;
    t.ticket = s.nextTicket++;
    return t.ticket;
}

void DetachFromOwner(Task& t, uint32_t slot) {
    if (!t.owner) return;
    auto& list = RoutineScheduler::OwnedBy(t.owner);
    auto it = std::find(list.begin(), list.end(), slot);
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
    t.owner = nullptr;
}

// Ends a task that is not running. The entry is reset and its generation raised before the frame
// goes, so old handles already read as not running when its destructors run.
void Free(uint32_t slot) {
    State& s = state();
    Task& t = s.tasks[slot];
    DetachFromOwner(t, slot);
    Routine::Handle top = t.top;
    if (t.ticket != 0) ++s.staleTimers;  // counted loosely: also frame lists, which are cheap
    uint32_t generation = t.generation + 1;
    t = Task{};
    t.generation = generation == 0 ? 1 : generation;
    s.free.push_back(slot);
    --s.running;
    // Destroying the frame last: its locals' destructors may call back into the scheduler.
    if (top) top.destroy();
}

void LogFailure(const Task& t, std::exception_ptr error) {
    std::string text = "routine";
    if (!t.key.empty()) text += " \"" + t.key + "\"";
    if (t.owner && t.owner->gameObject()) text += " on \"" + t.owner->name() + "\"";
    text += " ended by an exception: " + detail::DescribeException(error);
    Log::Error(text);
}

// Resumes the routine in `slot`, then ends it when it finished, failed or was stopped meanwhile.
void Resume(uint32_t slot) {
    State& s = state();
    {
        Task& t = s.tasks[slot];
        t.running = true;
        // The entry that woke the routine is spent, and a wait made during resume() sets a new
        // ticket.
        t.ticket = 0;
        std::coroutine_handle<> frame = std::exchange(t.suspended, {});
        frame.resume();
    }
    Task& t = s.tasks[slot];  // the vector may have grown while the routine ran
    t.running = false;
    // Tests `top`, not the frame just resumed: a nested routine may finish while its awaiter goes
    // on to another wait.
    if (t.top.done()) {
        if (t.top.promise().error) LogFailure(t, t.top.promise().error);
        Free(slot);
    } else if (t.stopRequested) {
        Free(slot);
    }
}

// Checks the ticket at the last moment, since a predicate may just have stopped the routine. A new
// task in the same slot fails the test too, as tickets are not reused.
void Wake(uint32_t slot, uint64_t ticket) {
    State& s = state();
    if (slot < s.tasks.size() && s.tasks[slot].used && s.tasks[slot].ticket == ticket && ticket != 0) Resume(slot);
}

bool Live(uint32_t slot, uint64_t ticket) {
    const State& s = state();
    return s.tasks[slot].used && s.tasks[slot].ticket == ticket;
}

// Resumes the routines due by `now`. A woken routine may push into this same heap: a Wait(0) made
// in frame 10 is due at once but carries frame 10, so it is set aside until the loop ends. Pushed
// back earlier, it would return to the top and the loop would never finish.
void DrainTimers(TimerHeap& heap, double now, int64_t frame) {
    std::vector<TimerEntry> later;
    while (!heap.empty() && heap.top().due <= now) {
        TimerEntry e = heap.top();
        heap.pop();
        if (!Live(e.task, e.ticket)) {
            if (state().staleTimers > 0) --state().staleTimers;
            continue;
        }
        if (e.frame >= frame) {
            later.push_back(e);
            continue;
        }
        Wake(e.task, e.ticket);
    }
    for (const TimerEntry& e : later) heap.push(e);
}

void CompactTimers(TimerHeap& heap) {
    std::vector<TimerEntry> keep;
    keep.reserve(heap.size());
    while (!heap.empty()) {
        if (Live(heap.top().task, heap.top().ticket)) keep.push_back(heap.top());
        heap.pop();
    }
    heap = TimerHeap(LaterFirst{}, std::move(keep));
}

}  // namespace

namespace detail {

void SuspendScaled(uint32_t task, std::coroutine_handle<> frame, double dueTime) {
    uint64_t ticket = Register(task, frame);
    state().scaled.push(TimerEntry{dueTime, ticket, task, Time::frameCount()});
}

void SuspendRealtime(uint32_t task, std::coroutine_handle<> frame, double dueTime) {
    uint64_t ticket = Register(task, frame);
    state().realtime.push(TimerEntry{dueTime, ticket, task, Time::frameCount()});
}

void SuspendNextFrame(uint32_t task, std::coroutine_handle<> frame) {
    uint64_t ticket = Register(task, frame);
    state().nextFrame.push_back(FrameEntry{ticket, task, Time::frameCount()});
}

void SuspendEndOfFrame(uint32_t task, std::coroutine_handle<> frame) {
    uint64_t ticket = Register(task, frame);
    state().endOfFrame.push_back(FrameEntry{ticket, task, Time::frameCount()});
}

void SuspendUntil(uint32_t task, std::coroutine_handle<> frame, std::function<bool()> predicate) {
    uint64_t ticket = Register(task, frame);
    state().until.push_back(UntilEntry{ticket, task, Time::frameCount(), std::move(predicate)});
}

double ScaledNow() { return Time::time(); }
double RealtimeNow() { return Time::unscaledTime(); }

}  // namespace detail

bool RoutineHandle::IsRunning() const { return Valid(slot_, generation_); }

// An empty routine gives an empty handle. The promise's task and the owner's list are filled
// before the first resume, because that step may register a wait or stop its own routine.
RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine, std::string_view key, Kind kind) {
    Routine::Handle top = routine.Release();
    if (!top) return {};
    State& s = state();
    uint32_t slot;
    if (!s.free.empty()) {
        slot = s.free.back();
        s.free.pop_back();
    } else {
        slot = uint32_t(s.tasks.size());
        s.tasks.push_back(Task{});
    }
    Task& t = s.tasks[slot];
    t.top = top;
    t.suspended = top;
    t.owner = owner;
    t.key.assign(key);
    t.kind = kind;
    t.used = true;
    ++s.running;
    top.promise().task = slot;
    owner->routines_.push_back(slot);
    // Made before Resume, which may grow `tasks` and leave `t` dangling, or end the routine and
    // raise the slot's generation; the returned handle then reads as not running.
    RoutineHandle handle(slot, t.generation);
    Resume(slot);  // the first step runs now
    return handle;
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) { return handle.IsRunning(); }

Behaviour* RoutineScheduler::OwnerOf(const RoutineHandle& handle) {
    return handle.IsRunning() ? state().tasks[handle.slot_].owner : nullptr;
}

namespace {
// A coroutine can't be destroyed while it executes, so a running one is flagged and Resume frees
// it once it suspends. Its handle reads as running until then.
void StopSlot(uint32_t slot) {
    Task& t = state().tasks[slot];
    if (!t.used) return;
    if (t.running) {
        t.stopRequested = true;  // ends when it next suspends
        return;
    }
    Free(slot);
}
}  // namespace

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.IsRunning()) StopSlot(handle.slot_);
}

// A null key matches every key. Each slot is checked again on its turn, because freeing one runs
// destructors that may stop or replace others.
void RoutineScheduler::StopOwned(Behaviour* owner, Kind kind, const std::string_view* key) {
    std::vector<uint32_t> slots = owner->routines_;  // stopping edits the owner's list
    for (uint32_t slot : slots) {
        const Task& t = state().tasks[slot];
        if (!t.used || t.owner != owner || t.kind != kind) continue;
        if (key && t.key != *key) continue;
        StopSlot(slot);
    }
}

// Cuts the owner link before stopping each task, so neither Free nor the later end of a routine
// still running touches the behaviour.
void RoutineScheduler::StopAllOf(Behaviour* owner) {
    std::vector<uint32_t> slots = std::move(owner->routines_);
    owner->routines_.clear();
    for (uint32_t slot : slots) {
        Task& t = state().tasks[slot];
        if (!t.used || t.owner != owner) continue;
        t.owner = nullptr;  // the owner may be about to go
        StopSlot(slot);
    }
}

// A routine told to stop while running no longer counts here, though its handle still does.
bool RoutineScheduler::HasOwned(const Behaviour* owner, Kind kind, const std::string_view* key) {
    for (uint32_t slot : owner->routines_) {
        const Task& t = state().tasks[slot];
        if (!t.used || t.stopRequested || t.kind != kind) continue;
        if (!key || t.key == *key) return true;
    }
    return false;
}

// Serves next-frame waits, scaled timers, realtime timers and predicates, in that order. Entries
// registered in this frame stay queued, so a routine that waits again isn't resumed by a later
// step of the same call.
void RoutineScheduler::RunDue() {
    State& s = state();
    const int64_t frame = Time::frameCount();

    if (!s.nextFrame.empty()) {
        std::vector<FrameEntry> due;
        due.swap(s.nextFrame);
        for (const FrameEntry& e : due) {
            if (!Live(e.task, e.ticket)) continue;
            if (e.frame >= frame) {
                s.nextFrame.push_back(e);
                continue;
            }
            Wake(e.task, e.ticket);
        }
    }

    DrainTimers(s.scaled, Time::time(), frame);
    DrainTimers(s.realtime, Time::unscaledTime(), frame);

    if (!s.until.empty()) {
        std::vector<UntilEntry> polled;
        polled.swap(s.until);
        std::vector<UntilEntry> keep;
        for (UntilEntry& e : polled) {
            if (!Live(e.task, e.ticket)) continue;
            bool ready = false;
            if (e.frame < frame) {
                try {
                    ready = e.predicate();
                } catch (...) {
                    // Logged first, as stopping clears the key and owner the message uses.
                    LogFailure(s.tasks[e.task], std::current_exception());
                    StopSlot(e.task);
                    continue;
                }
            }
            if (ready) {
                Wake(e.task, e.ticket);
            } else {
                keep.push_back(std::move(e));
            }
        }
        // Waits registered while polling come after the ones still waiting.
        for (UntilEntry& e : s.until) keep.push_back(std::move(e));
        s.until.swap(keep);
    }

    // Compaction rebuilds both heaps, so it waits until the stale count passes 4096 and half of
    // their combined size: 5000 against 9000 entries qualifies, 5000 against 12000 doesn't.
    if (s.staleTimers > 4096 && s.staleTimers * 2 > s.scaled.size() + s.realtime.size()) {
        CompactTimers(s.scaled);
        CompactTimers(s.realtime);
        s.staleTimers = 0;
    }
}

void RoutineScheduler::RunEndOfFrame() {
    State& s = state();
    if (s.endOfFrame.empty()) return;
    std::vector<FrameEntry> due;
    due.swap(s.endOfFrame);  // waits made now belong to the next frame's end
    // Needs no frame check: a routine that waits for the end of frame again lands in the emptied
    // list, which this loop doesn't walk.
    for (const FrameEntry& e : due) Wake(e.task, e.ticket);
}

std::vector<uint32_t>& RoutineScheduler::OwnedBy(Behaviour* owner) { return owner->routines_; }

size_t RoutineScheduler::RunningCount() { return state().running; }

// Leaves running routines alone, as their frames can't be destroyed while executing. The stale
// count is reset last because each Free of a waiting routine raises it.
void RoutineScheduler::Clear() {
    State& s = state();
    for (uint32_t slot = 1; slot < s.tasks.size(); ++slot) {
        Task& t = s.tasks[slot];
        if (t.used && !t.running) Free(slot);
    }
    s.scaled = TimerHeap();
    s.realtime = TimerHeap();
    s.nextFrame.clear();
    s.endOfFrame.clear();
    s.until.clear();
    s.staleTimers = 0;
}

}  // namespace engine
