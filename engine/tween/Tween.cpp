// The tween core: the slot table behind the handles, the timeline of a tween and of a sequence, and
// the manager's frame step.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace detail {

// One entry on a sequence's timeline. Entries stay in the order they were added, not sorted by
// start, so code that walks them cannot stop at the first late one.
struct SequenceItem {
    double start = 0;
    TweenCore* tween = nullptr;  // or a callback
    TweenCallback callback;
};

// State of one tween or one sequence. Both kinds share the settings and the playback state; a
// tweener changes its value through plugin, a sequence moves its items through cursor and seqLoop.
// A core with a parent is driven by that sequence, and the manager's step skips it.
struct TweenCore {
    uint32_t slot = 0;
    bool isSequence = false;

    // Settings.
    float delay = 0;
    double duration = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::kDefault;
    float period = Easing::kDefaultPeriod;
    std::unique_ptr<AnimationCurve> curve;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    bool from = false;
    // Kept apart from target because a null target alone cannot tell a destroyed object from one
    // that was never set.
    bool hasTarget = false;
    Ref<Object> target;
    TweenCallback onStart, onUpdate, onComplete, onKill;

    // State.
    TweenCore* parent = nullptr;
    bool alive = true;
    bool playing = true;
    bool setupDone = false;
    bool startCalled = false;
    bool complete = false;
    bool delayDone = false;
    bool busy = false;  // inside its own step; a nested Complete or Restart of it is ignored
    float elapsedDelay = 0;
    double elapsed = 0;  // seconds played after the delay, all loops
    int loopIndex = 0;

    std::unique_ptr<TweenPlugin> plugin;

    // Sequence timeline.
    std::vector<SequenceItem> items;
    // Where Join places its tween. Adding a callback or a trailing interval leaves it unchanged.
    double lastStart = 0;
    double cursor = -1;  // timeline time the items stand at; -1 before the start
    int seqLoop = 0;

    bool targetGone() const { return hasTarget && !target; }
    // Has taken a step (a From tween is set up at once but has not started).
    bool started() const { return startCalled || elapsedDelay > 0; }
    bool infinite() const { return loops < 0; }
    // Length on a parent's timeline: the delay and every loop (infinite loops count once there).
    double span() const { return delay + duration * std::max(loops, 1); }
};

namespace {

// Handles name a slot and a generation, and the two vectors indexed by slot grow together. Each
// core has its own heap allocation, so the raw pointers in running and in sequence items stay
// valid when slots grows.
struct Manager {
    std::vector<std::unique_ptr<TweenCore>> slots{1};  // slot 0 is never used
    std::vector<uint32_t> generations{1, 0};
    std::vector<uint32_t> freeSlots;
    std::vector<TweenCore*> running;  // outside sequences; killed and nested ones until compaction
    int depth = 0;                    // tween code on the stack; cores are freed only at 0
    int hookId = 0;
};

Manager& M() {
    // Never destroyed: objects left at exit may still hold handles.
    static Manager* m = new Manager;
    return *m;
}

void Compact();

// Marks tween code as running, so nothing is freed under it.
struct Busy {
    // These nest: a callback that kills or completes another tween opens an inner Busy, and the
    // outermost one to close runs Compact.
    Busy() { ++M().depth; }
    ~Busy() {
        if (--M().depth == 0) Compact();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

// Exceptions from user callbacks stop here and are logged, so a failing callback neither kills its
// tween nor interrupts the step for the others.
void Call(const TweenCallback& callback, const char* what) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween ") + what + " callback failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("tween ") + what + " callback failed");
    }
}

// Frees a sequence's items before the sequence itself, since they left the running list and are
// reachable through it alone. Raising the generation makes every old handle to the slot fail in
// Resolve, even after the slot is reused.
void Free(TweenCore* c) {
    Manager& m = M();
    for (SequenceItem& item : c->items) {
        if (item.tween) Free(item.tween);
    }
    uint32_t slot = c->slot;
    ++m.generations[slot];
    m.slots[slot].reset();
    m.freeSlots.push_back(slot);
}

// Runs when no tween code is on the stack. Nested cores are dropped from the list without being
// freed, because Free reaches them through their sequence; freeing them here as well would release
// them twice.
void Compact() {
    Manager& m = M();
    std::vector<TweenCore*> dead;
    std::erase_if(m.running, [&](TweenCore* c) {
        if (c->parent) return true;  // its sequence owns it now
        if (!c->alive) {
            dead.push_back(c);
            return true;
        }
        return false;
    });
    for (TweenCore* c : dead) Free(c);
}

// Marks the whole tree dead without running callbacks. Memory stays until Compact, so code further
// up the stack can still read alive.
void MarkDead(TweenCore& c) {
    c.alive = false;
    for (SequenceItem& item : c.items) {
        if (item.tween) MarkDead(*item.tween);
    }
}

// The core is marked dead before OnKill runs, so a Kill made from that callback finds it inactive
// and OnKill runs once. For a sequence, its own OnKill runs but not those of its items.
void KillCore(TweenCore& c, bool callbacks) {
    if (!c.alive) return;
    MarkDead(c);
    if (callbacks) Call(c.onKill, "OnKill");
}

float EaseOf(const TweenCore& c, double fraction) {
    float f = static_cast<float>(fraction);
    // Easing::Evaluate clamps its input itself; the curve gets a clamped fraction from here.
    if (c.ease == Ease::Custom && c.curve) return c.curve->Evaluate(std::clamp(f, 0.0f, 1.0f));
    return Easing::Evaluate(c.ease, f, c.overshoot, c.period);
}

// Loops count from 0, so under Yoyo the loops 1, 3, 5 and so on play backwards.
bool BackwardLoop(const TweenCore& c, int loop) { return c.loopType == LoopType::Yoyo && (loop & 1); }

void Setup(TweenCore& c) {
    // Happens once per core, on the first Goto or early through From. Rewind and Restart do not
    // clear the flag, so the plugin is not set up again.
    c.setupDone = true;
    if (c.plugin) c.plugin->Setup(c.from, c.relative);
}

void Goto(TweenCore& c, double total, bool callbacks);

// Moves a tween placed in a sequence to `t` seconds into its span on the sequence's timeline.
void ChildTo(TweenCore& c, double t, bool callbacks) {
    if (c.targetGone()) return;
    t = std::clamp(t, 0.0, c.span());
    // The span includes the delay, so it is taken off here. With a delay of 0.5, t = 0.25 gives
    // -0.25: a tween not yet set up is left alone, while one that was already reached goes back to
    // its start.
    double inner = t - c.delay;
    if (inner < 0) {
        if (!c.setupDone) return;  // not reached yet
        inner = 0;
    }
    Goto(c, inner, callbacks);
}

void Rewind(TweenCore& c);

// Puts a sequence's items back at their start, last first, so that earlier items win; no callbacks.
void RewindItems(TweenCore& s) {
    for (auto it = s.items.rbegin(); it != s.items.rend(); ++it) {
        if (it->tween && !it->tween->targetGone()) Rewind(*it->tween);
    }
    // With the cursor before 0, a callback placed at time 0 counts as crossed again in the next
    // play.
    s.cursor = -1;
}

// Back to the start of the first loop, values included; no callbacks.
void Rewind(TweenCore& c) {
    // A tween that was never set up has applied nothing, so there is nothing to put back.
    if (!c.setupDone) return;
    if (c.isSequence) {
        RewindItems(c);
        c.seqLoop = 0;
    } else if (c.plugin) {
        c.plugin->Apply(EaseOf(c, 0));
    }
    // startCalled is left as it is, so OnStart does not run a second time after a restart.
    c.elapsed = 0;
    c.loopIndex = 0;
    c.complete = false;
}

// Moves a sequence's items from the cursor to timeline time `to`, within one loop.
void SequenceMove(TweenCore& s, double to, bool callbacks) {
    const double from = s.cursor;
    s.cursor = to;
    // Moving forward reaches items with from < start <= to, moving backward those with to <= start
    // < from. A callback at 2 therefore fires on a move from 1 to 2 but not again on the move from
    // 2 to 3. Callbacks may kill the sequence, so both loops check alive before each item.
    if (to >= from) {
        for (size_t i = 0; i < s.items.size() && s.alive; ++i) {
            SequenceItem& item = s.items[i];
            if (item.start > to) continue;
            if (!item.tween) {
                if (callbacks && from < item.start) Call(item.callback, "sequence");
                continue;
            }
            // An item at 1 with span 2 is skipped once the cursor has stood at 3. A step from 2.5
            // to 4 still reaches it, and ChildTo clamps the time to its end.
            if (from >= 0 && from >= item.start + item.tween->span()) continue;  // already done
            ChildTo(*item.tween, to - item.start, callbacks);
        }
    } else {
        // Playing backwards undoes later items first, the reverse of the order in which they were
        // applied.
        for (size_t i = s.items.size(); i-- > 0 && s.alive;) {
            SequenceItem& item = s.items[i];
            if (!item.tween) {
                if (callbacks && to <= item.start && item.start < from) Call(item.callback, "sequence");
                continue;
            }
            if (item.start >= from) continue;                          // not reached
            if (item.start + item.tween->span() < to) continue;       // stays done
            ChildTo(*item.tween, to - item.start, callbacks);
        }
    }
}

void SequenceTo(TweenCore& s, int loop, double position, bool callbacks) {
    const double d = s.duration;
    // Going from loop 0 to loop 7 skips (7 - 2) & ~1 = 4 loops and then plays loops 4, 5 and 6 in
    // full. The skipped loops run no callbacks.
    if (loop - s.seqLoop > 2) {
        // Loops skipped in one step look alike; keep the parity for the yoyo direction.
        s.seqLoop += (loop - s.seqLoop - 2) & ~1;
    }
    while (s.seqLoop < loop && s.alive) {
        // Finishes the loop being left at its far end, which is 0 for a backward loop, so items
        // and callbacks near that end are not missed.
        SequenceMove(s, BackwardLoop(s, s.seqLoop) ? 0 : d, callbacks);
        ++s.seqLoop;
        // A yoyo sequence needs no rewind, since its next loop sets out from where this one ended.
        if (s.loopType == LoopType::Restart) RewindItems(s);
    }
    while (s.seqLoop > loop && s.alive) {  // only when an outer sequence plays backwards
        // Leaves the loop through the side it was entered by, then stands at the end of the loop
        // before it.
        SequenceMove(s, BackwardLoop(s, s.seqLoop) ? d : 0, callbacks);
        --s.seqLoop;
        if (s.loopType == LoopType::Restart) {
            // Restart loops do not join end to start, so the items are replayed silently to the
            // end of the previous loop before the backward move continues.
            s.cursor = -1;
            SequenceMove(s, d, false);
        }
    }
    if (s.alive) SequenceMove(s, position, callbacks);
}

// Puts the tween at `total` seconds after its delay (all loops), applies the value and runs the
// callbacks the move reaches.
void Goto(TweenCore& c, double total, bool callbacks) {
    // Release clears the flag on every way out, including an exception from the plugin. Without it
    // the tween would ignore all later steps.
    if (c.busy) return;
    c.busy = true;
    struct Release {
        TweenCore& c;
        ~Release() { c.busy = false; }
    } release{c};

    if (!c.setupDone) Setup(c);
    if (callbacks && !c.startCalled) {
        c.startCalled = true;
        Call(c.onStart, "OnStart");
        // Any callback may kill the tween, so alive is checked after each one before more work is
        // done. The core itself stays allocated because the callers hold a Busy.
        if (!c.alive) return;
    }
    const double d = c.duration;
    if (total < 0) total = 0;
    bool done = false;
    int loop = 0;
    double local = 0;
    // Reaching the total length pins the tween to the end of its last loop. With duration 2 and 3
    // loops, a total of 7 becomes 6 in loop 2 at local time 2. A duration of 0 completes at once.
    if (!c.infinite() && (d <= 0 || total >= d * c.loops)) {
        done = true;
        total = d > 0 ? d * c.loops : 0;
        loop = c.loops - 1;
        local = d;
    } else if (d > 0) {
        double whole = std::floor(total / d);
        // Past a billion loops only the parity matters (the yoyo direction).
        loop = whole > 1e9 ? 1000000000 + static_cast<int>(std::fmod(whole, 2.0)) : static_cast<int>(whole);
        // With duration 2, a total of 5 is loop 2 at local time 1. The min absorbs rounding that
        // would land past the loop's end.
        local = std::min(total - whole * d, d);
    } else {
        local = 0;  // endless loops of no length: hold the end
    }
    const bool backwards = BackwardLoop(c, loop);
    double position = backwards ? d - local : local;

    if (c.isSequence) {
        // The ease bends the timeline of the whole sequence, after the yoyo direction is applied.
        // Back and elastic eases can leave 0..1, so the position is clamped to the timeline.
        if (d > 0 && c.ease != Ease::Linear) position = std::clamp(d * EaseOf(c, position / d), 0.0, d);
        SequenceTo(c, loop, position, callbacks);
        if (!c.alive) return;
    } else if (c.plugin) {
        // A tween without length goes straight to its end value, or to its start value when its
        // last loop is a backward one.
        double fraction = d > 0 ? position / d : (backwards ? 0.0 : 1.0);
        c.plugin->Apply(EaseOf(c, fraction));
    }
    // Stored before the callbacks run, so a handle read inside OnUpdate or OnComplete sees the new
    // position.
    c.elapsed = total;
    c.loopIndex = loop;
    const bool wasComplete = c.complete;
    c.complete = done;
    if (callbacks) {
        Call(c.onUpdate, "OnUpdate");
        if (!c.alive) return;
        // Runs on the change to complete, so moving a finished tween to its end again does not
        // repeat it.
        if (done && !wasComplete) Call(c.onComplete, "OnComplete");
    }
}

void Advance(TweenCore& c, float dt) {
    // Negative and NaN steps count as no time.
    if (!(dt > 0)) dt = 0;
    if (!c.delayDone) {
        c.elapsedDelay += dt;
        if (c.elapsedDelay < c.delay) return;
        // Time left over from the delay goes into the tween: with a delay of 0.5, 0.4 already
        // waited and a step of 0.2, it plays 0.1 in this step.
        dt = c.elapsedDelay - c.delay;
        c.elapsedDelay = c.delay;
        c.delayDone = true;
    }
    Goto(c, c.elapsed + dt, true);
    if (c.alive && c.complete) {
        // A tween kept alive stops here and stays complete until Restart.
        c.playing = false;
        if (c.autoKill) KillCore(c, true);
    }
}

void CompleteCore(TweenCore& c) {
    // Endless loops have no end to jump to, and a tween inside its own Goto cannot be moved again.
    if (c.infinite() || c.busy) return;
    if (c.targetGone()) {
        KillCore(c, false);
        return;
    }
    c.delayDone = true;
    c.elapsedDelay = c.delay;
    // The same product is compared in Goto, so this always takes the branch that completes the
    // tween.
    Goto(c, c.duration * c.loops, true);
    if (c.alive) {
        c.playing = false;
        if (c.autoKill) KillCore(c, true);
    }
}

void EnsureHook() {
    Manager& m = M();
    // A nonzero id means both hooks are already registered.
    if (m.hookId) return;
    m.hookId = Application::AddFrameHook(FramePhase::Tweens, [] {
        Tweens::Step(Time::deltaTime(), Time::unscaledDeltaTime());
    });
    // A reset destroys every target; their tweens go with them, without callbacks.
    Application::AddResetHook([] { Tweens::Clear(); });
}

// Takes a freed slot first. Its generation was raised in Free, so handles to the earlier tween do
// not match the new one. Each core enters running, and one that later joins a sequence leaves the
// list in Compact.
TweenCore* Allocate(bool sequence) {
    EnsureHook();
    Manager& m = M();
    uint32_t slot;
    if (!m.freeSlots.empty()) {
        slot = m.freeSlots.back();
        m.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(m.slots.size());
        m.slots.emplace_back();
        m.generations.push_back(0);
    }
    m.slots[slot] = std::make_unique<TweenCore>();
    TweenCore* c = m.slots[slot].get();
    c->slot = slot;
    c->isSequence = sequence;
    // A sequence plays its timeline at even speed unless told otherwise, while tweeners keep the
    // OutQuad default.
    if (sequence) c->ease = Ease::Linear;
    m.running.push_back(c);
    return c;
}

TweenCore* Resolve(uint32_t slot, uint32_t generation) {
    Manager& m = M();
    // Slot 0 is what a default handle holds, so such handles resolve to null.
    if (slot == 0 || slot >= m.slots.size() || m.generations[slot] != generation) return nullptr;
    TweenCore* c = m.slots[slot].get();
    // A tween whose target is gone is dead already; the next step drops it.
    return c && c->alive && !c->targetGone() ? c : nullptr;
}

// A top-level tween, or null with a warning for one inside a sequence.
TweenCore* Controllable(TweenCore* c, const char* what) {
    if (c && c->parent) {
        Log::Warning(std::string("tween ") + what + " ignored: the tween is played by its sequence");
        return nullptr;
    }
    return c;
}

}  // namespace
}  // namespace detail

using detail::TweenCore;

// ---- Tween handle ----

TweenCore* Tween::core() const { return detail::Resolve(slot_, generation_); }

bool Tween::IsActive() const { return core() != nullptr; }

bool Tween::IsPlaying() const {
    TweenCore* c = core();
    if (!c) return false;
    // A nested tween has no play state of its own; its sequence decides when it moves.
    if (c->parent) return false;
    return c->playing && !c->complete;
}

bool Tween::IsComplete() const {
    TweenCore* c = core();
    return c && c->complete;
}

float Tween::Duration(bool includeLoops) const {
    TweenCore* c = core();
    if (!c) return 0;
    if (!includeLoops) return static_cast<float>(c->duration);
    return c->infinite() ? -1.0f : static_cast<float>(c->duration * c->loops);
}

float Tween::Elapsed(bool includeLoops) const {
    TweenCore* c = core();
    if (!c) return 0;
    if (includeLoops) return static_cast<float>(c->elapsed);
    // After 3 loops of 2 seconds, elapsed is 6 and loopIndex stays 2, so this reads 2 for a
    // finished tween and not 0.
    return static_cast<float>(std::min(c->elapsed - c->loopIndex * c->duration, c->duration));
}

int Tween::CompletedLoops() const {
    TweenCore* c = core();
    if (!c) return 0;
    // loopIndex stops at the last loop, one short of the count, so a completed tween reports its
    // loops setting.
    return c->complete ? std::max(c->loops, 1) : c->loopIndex;
}

bool Tween::IsNested() const {
    TweenCore* c = core();
    return c && c->parent;
}

void Tween::Play() {
    if (TweenCore* c = detail::Controllable(core(), "Play")) {
        // A finished tween stays stopped; it takes Restart to play it again.
        if (!c->complete) c->playing = true;
    }
}

void Tween::Pause() {
    if (TweenCore* c = detail::Controllable(core(), "Pause")) c->playing = false;
}

void Tween::Restart(bool includeDelay) {
    TweenCore* c = detail::Controllable(core(), "Restart");
    if (!c || c->busy) return;
    detail::Busy busy;
    if (c->targetGone()) {
        detail::KillCore(*c, false);
        return;
    }
    detail::Rewind(*c);
    c->elapsed = 0;
    c->loopIndex = 0;
    c->complete = false;
    c->playing = true;
    // Without this the delay keeps its progress: one that is over stays over, and one still
    // running goes on from where it stood.
    if (includeDelay) {
        c->elapsedDelay = 0;
        c->delayDone = false;
    }
}

void Tween::Complete() {
    if (TweenCore* c = detail::Controllable(core(), "Complete")) {
        detail::Busy busy;
        detail::CompleteCore(*c);
    }
}

void Tween::Kill(bool complete) {
    TweenCore* c = detail::Controllable(core(), "Kill");
    if (!c) return;
    detail::Busy busy;
    // With auto kill on, completing already kills the tween, and KillCore then returns at once, so
    // OnKill is not repeated.
    if (complete) detail::CompleteCore(*c);
    detail::KillCore(*c, true);
}

void Tween::SetEaseImpl(Ease ease, float overshoot, float period) {
    if (TweenCore* c = core()) {
        // Custom needs a curve to follow; until one has been set, the tween plays as Linear.
        c->ease = ease == Ease::Custom && !c->curve ? Ease::Linear : ease;
        c->overshoot = overshoot;
        c->period = period;
    }
}

void Tween::SetCurveImpl(AnimationCurve curve) {
    if (TweenCore* c = core()) {
        c->curve = std::make_unique<AnimationCurve>(std::move(curve));
        c->ease = Ease::Custom;
    }
}

void Tween::SetDelayImpl(float seconds) {
    if (TweenCore* c = core()) c->delay = seconds > 0 ? seconds : 0;
}

void Tween::SetLoopsImpl(int loops, LoopType type) {
    TweenCore* c = core();
    if (!c) return;
    if (c->started()) {
        Log::Warning("SetLoops on a tween that has started is ignored");
        return;
    }
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
}

void Tween::SetUpdateImpl(bool unscaled) {
    if (TweenCore* c = core()) c->unscaled = unscaled;
}

void Tween::SetAutoKillImpl(bool autoKill) {
    if (TweenCore* c = core()) c->autoKill = autoKill;
}

void Tween::SetRelativeImpl(bool relative) {
    if (TweenCore* c = core()) {
        // The flag is read once, in Setup, so a later change would have no effect.
        if (!c->setupDone) c->relative = relative;
    }
}

void Tween::SetTargetImpl(Object* target) {
    if (TweenCore* c = core()) {
        c->hasTarget = target != nullptr;
        c->target = Ref<Object>(target);
    }
}

void Tween::SetHookImpl(Hook hook, TweenCallback callback) {
    TweenCore* c = core();
    if (!c) return;
    switch (hook) {
        case Hook::Start: c->onStart = std::move(callback); break;
        case Hook::Update: c->onUpdate = std::move(callback); break;
        case Hook::Complete: c->onComplete = std::move(callback); break;
        case Hook::Kill: c->onKill = std::move(callback); break;
    }
}

Tweener& Tweener::From(bool relative) {
    TweenCore* c = core();
    if (!c || c->isSequence) return *this;
    if (c->setupDone) {
        Log::Warning("From on a tween that has started is ignored");
        return *this;
    }
    // Setting up and applying now shows the given value before the first step. startCalled stays
    // false, so the tween can still change its loops or join a sequence.
    detail::Busy busy;
    c->from = true;
    c->relative = relative;
    if (c->targetGone()) return *this;
    detail::Setup(*c);
    if (c->plugin) c->plugin->Apply(detail::EaseOf(*c, 0));
    return *this;
}

// ---- Sequence ----

bool Sequence::AddItem(const Tween& tween, float atTime) {
    TweenCore* s = core();
    if (!s) return false;
    if (s->started()) {
        Log::Warning("a sequence that has started cannot take more items");
        return false;
    }
    TweenCore* c = tween.core();
    if (!c) return false;
    // A core can have one parent, because its sequence steps it and frees it.
    if (c == s || c->parent || c->started()) {
        Log::Warning(c == s ? "a sequence cannot hold itself"
                            : "a tween that has started or sits in a sequence cannot join another sequence");
        return false;
    }
    if (c->infinite()) {
        Log::Warning("a tween with endless loops plays its loop once in a sequence");
        // An endless length would leave no end for the items appended after it.
        c->loops = 1;
    }
    double at = std::max(0.0, static_cast<double>(atTime));
    // From here on the manager's step skips the tween and its own controls are refused; the
    // running list drops it at the next Compact.
    c->parent = s;
    s->items.push_back({at, c, {}});
    s->lastStart = at;
    // The timeline grows but never shrinks: at duration 3, an item at 1 with span 1 leaves 3, and
    // one at 2.5 with span 1 makes it 3.5.
    s->duration = std::max(s->duration, at + c->span());
    return true;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (TweenCore* s = core()) AddItem(tween, static_cast<float>(s->duration));
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (TweenCore* s = core()) AddItem(tween, static_cast<float>(s->lastStart));
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    AddItem(tween, atTime);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenCore* s = core();
    // An interval is no item, just a longer timeline, so one at the end still delays completion.
    if (s && !s->started() && seconds > 0) s->duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenCore* s = core();
    if (!s || s->started() || !(seconds > 0)) return *this;
    for (detail::SequenceItem& item : s->items) item.start += seconds;
    // Shifted with the items so that a following Join still lines up with the same tween.
    s->lastStart += seconds;
    s->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    TweenCore* s = core();
    // Placed at the current end without adding length. lastStart is not changed, so Join after a
    // callback still refers to the last tween.
    if (s && !s->started()) s->items.push_back({s->duration, nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, TweenCallback callback) {
    TweenCore* s = core();
    if (!s || s->started()) return *this;
    double at = std::max(0.0, static_cast<double>(atTime));
    s->items.push_back({at, nullptr, std::move(callback)});
    s->duration = std::max(s->duration, at);
    return *this;
}

// ---- Manager ----

Tweener Tweens::Make(std::unique_ptr<TweenPlugin> plugin, float duration) {
    TweenCore* c = detail::Allocate(false);
    c->duration = duration > 0 ? duration : 0;
    c->plugin = std::move(plugin);
    Tweener handle;
    handle.slot_ = c->slot;
    handle.generation_ = detail::M().generations[c->slot];
    return handle;
}

// The handle carries the slot's current generation, which is what ties it to this core and not to
// an earlier one.
Sequence Tweens::NewSequence() {
    TweenCore* c = detail::Allocate(true);
    Sequence handle;
    handle.slot_ = c->slot;
    handle.generation_ = detail::M().generations[c->slot];
    return handle;
}

void Tweens::Step(float scaledDelta, float unscaledDelta) {
    detail::Manager& m = detail::M();
    // Holds off Compact for the whole pass, so running can grow through callbacks but not shrink,
    // and the indexes stay valid.
    detail::Busy busy;
    const size_t count = m.running.size();  // tweens made during the step wait for the next one
    for (size_t i = 0; i < count; ++i) {
        TweenCore* c = m.running[i];
        if (!c->alive || c->parent || !c->playing || c->complete || c->busy) continue;
        if (c->targetGone()) {
            detail::KillCore(*c, false);
            continue;
        }
        try {
            // Errors from the plugin or the curve end up below: the tween is killed without OnKill
            // and the pass goes on with the next one.
            detail::Advance(*c, c->unscaled ? unscaledDelta : scaledDelta);
        } catch (const std::exception& e) {
            Log::Error(std::string("tween failed and was killed: ") + e.what());
            detail::KillCore(*c, false);
        } catch (...) {
            Log::Error("tween failed and was killed");
            detail::KillCore(*c, false);
        }
    }
}

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    detail::Manager& m = detail::M();
    detail::Busy busy;
    const uint64_t key = Ref<Object>(const_cast<Object*>(target)).key();
    int killed = 0;
    const size_t count = m.running.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* c = m.running[i];
        // Nested tweens are passed over even when they have this target; a sequence is matched by
        // its own target.
        if (!c->alive || c->parent || !c->hasTarget || c->target.key() != key) continue;
        if (complete) detail::CompleteCore(*c);
        detail::KillCore(*c, true);
        ++killed;
    }
    return killed;
}

int Tweens::KillAll(bool complete) {
    detail::Manager& m = detail::M();
    detail::Busy busy;
    int killed = 0;
    // Tweens created by the OnComplete and OnKill callbacks of this pass lie beyond count and
    // survive it.
    const size_t count = m.running.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* c = m.running[i];
        if (!c->alive || c->parent) continue;
        if (complete) detail::CompleteCore(*c);
        detail::KillCore(*c, true);
        ++killed;
    }
    return killed;
}

void Tweens::Clear() {
    detail::Manager& m = detail::M();
    detail::Busy busy;
    // MarkDead runs no callbacks, so the list cannot change during the loop. The cores are freed
    // when the outermost Busy closes, which may be after a running step.
    for (TweenCore* c : m.running) detail::MarkDead(*c);
}

int Tweens::ActiveCount() {
    int n = 0;
    // Paused tweens and finished ones kept alive count too; a sequence counts as one, whatever it
    // holds.
    for (TweenCore* c : detail::M().running) n += c->alive && !c->parent && !c->targetGone();
    return n;
}

int Tweens::ActiveCount(const Object* target) {
    if (!target) return 0;
    const uint64_t key = Ref<Object>(const_cast<Object*>(target)).key();
    int n = 0;
    for (TweenCore* c : detail::M().running) n += c->alive && !c->parent && c->hasTarget && c->target.key() == key;
    return n;
}

}  // namespace engine
