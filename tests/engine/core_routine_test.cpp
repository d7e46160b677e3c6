// Routines (coroutines) and delayed calls against simulated time.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"

using namespace engine;

namespace {

// Shared by the host, the doomed component and the phase routine, so one list shows their relative
// order. SetUp must clear it, since it outlives each test.
std::vector<std::string> events;

struct Host : Behaviour {
    void Update() override { events.push_back("Update"); }
    void LateUpdate() override { events.push_back("LateUpdate"); }
    void OnDestroy() override { events.push_back("OnDestroy"); }
};

// Builds a fresh engine state with one host object per test. The test body may call SetUp again by
// hand; that replaces the host pointer, so pointers taken before the call must not be used after
// it.
struct CoreRoutine : ::testing::Test {
    void SetUp() override {
        Application::Reset();
        // Cleared after the reset, so anything pushed while the old objects go away is dropped as
        // well.
        events.clear();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    void TearDown() override { Application::Reset(); }
    // Hands over the events so far and leaves the list empty, so each check sees only what
    // happened since the previous one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    Host* host = nullptr;
};

using Strings = std::vector<std::string>;

// The wait is taken by value, so the coroutine frame owns its copy after the caller's temporary is
// gone. The result goes through a pointer that must outlive the routine, and it stays empty if the
// wait does not end.
Routine StampAfter(Wait wait, std::optional<double>* at) {
    co_await wait;
    *at = Time::unscaledTime();
}
Routine StampAfterRealtime(WaitRealtime wait, std::optional<double>* at) {
    co_await wait;
    *at = Time::unscaledTime();
}

// One scaled second lasts 1 / scale unscaled seconds: 2 at scale 0.5 and 1 at scale 1. At scale 0
// scaled time stands still, so that wait must still be pending after 3 seconds, while the realtime
// wait ends after 1 second in all three cases.
TEST_F(CoreRoutine, ScaledWaitsFollowTheTimeScaleRealtimeWaitsDoNot) {
    struct Case {
        float scale;
        std::optional<double> scaledAt;  // unscaled seconds at which Wait(1) resumes
    };
    const Case cases[] = {{0.0f, std::nullopt}, {0.5f, 2.0}, {1.0f, 1.0}};
    for (const Case& c : cases) {
        // Each case needs its own clock and host. The scale is set afterwards because the reset
        // puts it back to 1.
        SetUp();
        Time::SetTimeScale(c.scale);
        std::optional<double> scaled, real;
        host->StartRoutine(StampAfter(Wait(1), &scaled));
        host->StartRoutine(StampAfterRealtime(WaitRealtime(1), &real));
        Application::RunSeconds(3);
        ASSERT_TRUE(real) << c.scale;
        // Routines resume only on frames, which RunSeconds makes 1/60 s long, so the stamp may be
        // off by about a frame. The tolerance is one and a half frames, 0.025 s.
        EXPECT_NEAR(*real, 1.0, 1.5 / 60) << c.scale;
        // An assert rather than an expect, because the check below dereferences the stamp whenever
        // the case expects one.
        ASSERT_EQ(scaled.has_value(), c.scaledAt.has_value()) << c.scale;
        if (c.scaledAt) {
            EXPECT_NEAR(*scaled, *c.scaledAt, 1.5 / 60) << c.scale;
        }
    }
}

// Logs the frame number after each wait, which shows exactly which frame resumed it. The log is a
// caller's local and must outlive the routine.
Routine Steps(std::vector<std::string>* log) {
    log->push_back("step0");
    co_await Wait(0);
    log->push_back("step1@" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    log->push_back("step2@" + std::to_string(Time::frameCount()));
}

// StartRoutine runs the body up to its first wait before it returns, so step0 is there with no
// frame run. Even Wait(0) costs a frame: step1 comes in frame 1, and NextFrame then moves step2 to
// frame 2.
TEST_F(CoreRoutine, FirstStepRunsAtOnceAndEveryWaitResumesOnALaterFrame) {
    std::vector<std::string> log;
    RoutineHandle h = host->StartRoutine(Steps(&log));
    EXPECT_EQ(log, Strings{"step0"});
    EXPECT_TRUE(h.IsRunning());
    Application::Frame(0.1);
    Application::Frame(0.1);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(log, (Strings{"step0", "step1@1", "step2@2"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);

    // Waits made during an Update do not resume in that frame's routine phase either.
    struct Starter : Behaviour {
        void Update() override {
            // Two frames have run already, so frame 3 is the first one this component sees.
            // Matching the exact number also starts the routine only once, although Update runs in
            // each of the six frames of the 0.1 seconds.
            if (Time::frameCount() == 3) StartRoutine(Steps(log));
        }
        std::vector<std::string>* log = nullptr;
    };
    log.clear();
    // The log is set after AddComponent returns, which is early enough because the first Update
    // comes with the next frame.
    host->gameObject()->AddComponent<Starter>()->log = &log;
    Application::RunSeconds(0.1);
    EXPECT_EQ(log, (Strings{"step0", "step1@4", "step2@5"}));
}

Routine Phases() {
    co_await NextFrame();  // started outside a frame: resumes in frame 1's routine phase
    events.push_back("routine");
    co_await EndOfFrame();
    events.push_back("endOfFrame");
    co_await EndOfFrame();  // made at the end of frame 1: the end of frame 2
    events.push_back("endOfFrame2");
}

struct Doomed : Behaviour {
    void OnDestroy() override { events.push_back("OnDestroy"); }
};

// Destroy is called before the frame, yet OnDestroy arrives last: destruction waits until the
// end-of-frame routines have run. Only the component is destroyed, and the host lives on to log
// the second frame.
TEST_F(CoreRoutine, FrameOrderUpdateRoutinesLateUpdateEndOfFrameDestroy) {
    host->StartRoutine(Phases());
    Object::Destroy(GameObject::Create("doomed")->AddComponent<Doomed>());
    Application::Frame(0.1);
    EXPECT_EQ(Take(), (Strings{"Update", "routine", "LateUpdate", "endOfFrame", "OnDestroy"}));
    Application::Frame(0.1);
    EXPECT_EQ(Take(), (Strings{"Update", "LateUpdate", "endOfFrame2"}));
}

// Counts its own resumes. The wait comes before the increment, so starting it counts nothing, and
// as the loop has no exit it runs until something stops it.
Routine Forever(int* ticks) {
    for (;;) {
        co_await NextFrame();
        ++*ticks;
    }
}

// The counters are the evidence: a routine that was stopped no longer adds to its counter on later
// frames. Each way of stopping is tried on a new routine, with the counts carried over from the
// steps before.
TEST_F(CoreRoutine, StopByHandleKeyAllAndByDeactivationOrDestruction) {
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = host->StartRoutine(Forever(&a), "a");
    host->StartRoutine(Forever(&b), "b");
    // Shares the key with the previous routine on purpose; stopping by key has to end both.
    host->StartRoutine(Forever(&c), "b");
    Application::Frame(0.1);
    EXPECT_EQ(a + b + c, 3);

    host->StopRoutine(ha);
    host->StopRoutine(ha);  // an ended handle is ignored
    // The explicit string_view selects stopping by key rather than by handle.
    host->StopRoutine(std::string_view("b"));
    Application::Frame(0.1);
    EXPECT_EQ(a + b + c, 3);
    EXPECT_FALSE(ha.IsRunning());

    // Disabling the behaviour keeps its routines; deactivating the object ends them.
    host->StartRoutine(Forever(&a));
    // The behaviour stays disabled for the rest of the test, so the later starts also show that a
    // disabled behaviour can still run routines.
    host->SetEnabled(false);
    Application::Frame(0.1);
    EXPECT_EQ(a, 2);
    host->gameObject()->SetActive(false);
    // Reactivating does not revive the routines that ended with the deactivation, so the count
    // stays at 2.
    host->gameObject()->SetActive(true);
    Application::Frame(0.1);
    EXPECT_EQ(a, 2);

    // Starting on an inactive object is refused.
    host->gameObject()->SetActive(false);
    LogCapture log;
    // A refused start returns a handle that is not running and logs an error; it does not throw.
    EXPECT_FALSE(host->StartRoutine(Forever(&a)).IsRunning());
    EXPECT_EQ(log.Count(LogLevel::Error, "inactive"), 1u);
    host->gameObject()->SetActive(true);

    RoutineHandle hb = host->StartRoutine(Forever(&b));
    host->StartRoutine(Forever(&c));
    host->StopAllRoutines();
    EXPECT_FALSE(hb.IsRunning());

    host->StartRoutine(Forever(&b));
    Object::Destroy(host->gameObject());
    Application::Frame(0.1);
    Application::Frame(0.1);
    EXPECT_EQ(b, 2);  // resumed once in the destroying frame, then gone with its owner
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

Routine Child(std::vector<std::string>* log, bool fail) {
    log->push_back("child start");
    co_await Wait(0.5);
    if (fail) throw std::runtime_error("child failed");
    log->push_back("child end");
}

// Awaiting a routine suspends the parent until the child is done, and an exception in the child
// comes out of that co_await, where an ordinary try block catches it. Only the second child may
// fail.
Routine Parent(std::vector<std::string>* log, bool fail) {
    co_await Child(log, false);
    log->push_back("parent after child");
    try {
        co_await Child(log, fail);
    } catch (const std::exception& e) {
        log->push_back(std::string("caught ") + e.what());
    }
    // Another wait after the catch shows that the parent is still scheduled normally once it has
    // handled the failure.
    co_await Wait(0.5);
    log->push_back("parent end");
}

TEST_F(CoreRoutine, NestedRoutinesRunInsideTheirParentAndPassExceptionsUp) {
    std::vector<std::string> log;
    host->StartRoutine(Parent(&log, true));
    // The two children take 0.5 s each and the last wait 0.5 s more, so the parent ends at about
    // 1.5 s, inside the 2 seconds.
    Application::RunSeconds(2);
    EXPECT_EQ(log, (Strings{"child start", "child end", "parent after child", "child start", "caught child failed",
                            "parent end"}));
}

Routine Failing(int* before) {
    ++*before;
    co_await NextFrame();
    // Thrown after a wait, so it leaves the routine while a frame is running and not inside
    // StartRoutine.
    throw std::runtime_error("routine broke");
}

TEST_F(CoreRoutine, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    LogCapture log;
    int before = 0, ticks = 0;
    RoutineHandle bad = host->StartRoutine(Failing(&before), "bad");
    host->StartRoutine(Forever(&ticks));
    Application::RunSeconds(0.5);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_EQ(before, 1);
    // Half a second at 60 frames a second is 30 frames, and the neighbour ticked in all of them,
    // including the one with the throw.
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(log.Count(LogLevel::Error, "routine broke"), 1u);
    // The log names the failed routine by the key it was started with.
    EXPECT_EQ(log.Count(LogLevel::Error, "\"bad\""), 1u);
}

Routine WaitFor(bool* flag, bool* done) {
    // The lambda copies the pointer, not the flag, so each evaluation reads the current value. The
    // flag must outlive the routine.
    co_await WaitUntil([flag] { return *flag; });
    *done = true;
}

// Takes a pointer to the handle because the handle does not exist yet when the arguments are
// built. The first step runs inside StartRoutine, before the assignment, so the handle may only be
// read after the first wait.
Routine StopsItself(Behaviour* owner, RoutineHandle* self, int* steps) {
    ++*steps;
    co_await NextFrame();
    ++*steps;
    owner->StopRoutine(*self);  // ends at its next wait
    co_await NextFrame();
    ++*steps;
}

// Deactivates its own object while running. As with a self-stop, the current step finishes and the
// count reaches 2, but the next wait does not resume.
Routine HidesItsObject(Behaviour* owner, int* steps) {
    ++*steps;
    co_await NextFrame();
    owner->gameObject()->SetActive(false);
    ++*steps;
    co_await NextFrame();
    ++*steps;
}

TEST_F(CoreRoutine, WaitUntilAndSelfStop) {
    bool flag = false, done = false;
    host->StartRoutine(WaitFor(&flag, &done));
    Application::RunSeconds(0.5);
    EXPECT_FALSE(done);
    flag = true;
    Application::Frame(0.1);
    EXPECT_TRUE(done);

    int steps = 0;
    RoutineHandle self;
    self = host->StartRoutine(StopsItself(host, &self, &steps));
    Application::RunSeconds(0.5);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(self.IsRunning());

    steps = 0;
    host->StartRoutine(HidesItsObject(host, &steps));
    Application::RunSeconds(0.5);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

TEST_F(CoreRoutine, InvokeDelayedAndRepeatingByKey) {
    std::vector<double> once, repeating;
    host->Invoke("once", 0, [&] { once.push_back(Time::frameCount()); });
    EXPECT_TRUE(once.empty());  // never inside the call
    EXPECT_TRUE(host->IsInvoking("once"));
    Application::Frame(1.0 / 60);
    EXPECT_EQ(once, std::vector<double>{1});
    EXPECT_FALSE(host->IsInvoking("once"));

    host->InvokeRepeating("tick", 1, 1, [&] { repeating.push_back(Time::time()); });
    host->Invoke("later", 5, [&] { once.push_back(-1); });
    // Calls fall due at 1, 2, up to 9 seconds, which makes nine. Stopping at 9.5 leaves half a
    // second on either side, so frame rounding cannot change the count.
    Application::RunSeconds(9.5);
    // One call a second, no drift from the 60 fps frames.
    ASSERT_EQ(repeating.size(), 9u);
    // Nine calls span eight intervals. If each interval were rounded up to whole frames, the error
    // would add up past the one frame allowed here.
    EXPECT_NEAR(repeating.back() - repeating.front(), 8.0, 1.0 / 60);
    EXPECT_EQ(once.size(), 2u);

    host->CancelInvoke("tick");
    EXPECT_FALSE(host->IsInvoking("tick"));
    Application::RunSeconds(2);
    EXPECT_EQ(repeating.size(), 9u);

    // StopAllRoutines leaves Invoke calls alone; CancelInvoke() ends them all.
    host->InvokeRepeating("a", 0, 0.1, [] {});
    host->StopAllRoutines();
    EXPECT_TRUE(host->IsInvoking());
    host->CancelInvoke();
    EXPECT_FALSE(host->IsInvoking());

    // An exception in a repeating call ends it.
    LogCapture log;
    int calls = 0;
    // With 0.1 s between calls, a surviving repeat would run about ten times in this second, so a
    // count of 1 shows that it ended.
    host->InvokeRepeating("bad", 0, 0.1, [&] {
        ++calls;
        throw std::runtime_error("tick failed");
    });
    Application::RunSeconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "tick failed"), 1u);
}

}  // namespace
