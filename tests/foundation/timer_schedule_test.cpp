// The scene timer against simulated time: delays on both clocks, repeating tasks, the dialog wait.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "foundation/nu/RealTime.h"
#include "foundation/nu/Timer.h"
#include "foundation/ui/Timer.h"

using namespace engine;
using UI::Timer;

namespace {

// Drives the scene timer with simulated frames, so that minutes of waiting pass without real
// delay. The fixture resets the application, puts one Timer component into it for the static Timer
// calls to work through, and answers the question of how many dialog groups are open from a plain
// member. Tests start actions, step frames with RunUntil and compare the unscaled time at which
// the callbacks ran. Callbacks can only land on a frame, so the tolerances are given in frames.
constexpr double kFrame = 1.0 / 60;

class SceneTimer : public testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        timerObject = GameObject::Create("Timer");
        timerObject->AddComponent<Timer>();
        groups = 1;  // the main board
        // The hook reads the member on each call, so a test opens or closes a dialog just by
        // changing groups.
        Timer::RootDialogGroupCount = [this] { return groups; };
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it must be gone before the fixture is.
        Timer::RootDialogGroupCount = nullptr;
        Application::Reset();
    }
    // Runs frames until `seconds` of unscaled time have passed in all.
    void RunUntil(double seconds) {
        while (Time::unscaledTime() + kFrame / 2 < seconds) Application::Frame(kFrame);
    }
    // The callback keeps the pointer it is given, so the vector has to outlive the scheduled
    // action.
    std::function<void()> Stamp(std::vector<double>* at) {
        return [at] { at->push_back(Time::unscaledTime()); };
    }
    GameObject* timerObject = nullptr;
    int groups = 1;
};

TEST_F(SceneTimer, ScheduleOnScaledAndRealTime) {
    struct Case {
        float scale;
        bool real;
        std::optional<double> at;  // real seconds after which cb ran
    };
    const Case cases[] = {
        {1.0f, false, 2.0}, {0.5f, false, 4.0}, {0.5f, true, 2.0}, {0.0f, false, std::nullopt}, {0.0f, true, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + (c.real ? " real" : " scaled"));
        // Each case starts with a new application and timer, so neither the time scale nor a
        // pending action carries over from the one before.
        TearDown();
        SetUp();
        Time::SetTimeScale(c.scale);
        Application::Frame(kFrame);
        std::vector<double> at;
        Timer::Schedule(Stamp(&at), 2, c.real);
        // Two seconds at half speed take 4 s of real time, and at scale 0 the scaled clock never
        // gets there. The 6 s run is longer than the latest expected call, so a missing callback
        // is a real result.
        const double start = Time::unscaledTime();
        RunUntil(start + 6);
        if (!c.at) {
            EXPECT_TRUE(at.empty());
        } else {
            // This has to be an ASSERT, because the next line reads the first element.
            ASSERT_EQ(at.size(), 1u);
            EXPECT_NEAR(at[0] - start, *c.at, 2 * kFrame);
        }
    }
}

TEST_F(SceneTimer, ScheduleOfZeroRunsOnALaterFrameNotInsideTheCall) {
    int runs = 0;
    Timer::Schedule([&] { ++runs; }, 0, false);
    EXPECT_EQ(runs, 0);
    Application::Frame(kFrame);
    EXPECT_EQ(runs, 1);
}

TEST_F(SceneTimer, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
    // A local class cannot use the function's ordinary variables, hence the static; it is cleared
    // because it would keep its contents if the test ran again in the same process.
    static std::vector<std::string> order;
    order.clear();
    struct Asker : Behaviour {
        void Update() override {
            // The request is made in Update of frame 2, so "end" has to come after "late2" and
            // before "late3".
            if (Time::frameCount() == 2) Timer::EndOfFrame([] { order.push_back("end"); });
        }
        void LateUpdate() override { order.push_back("late" + std::to_string(Time::frameCount())); }
    };
    GameObject::Create("asker")->AddComponent<Asker>();
    Application::Frame(kFrame);
    Application::Frame(kFrame);
    Application::Frame(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"late1", "late2", "end", "late3"}));
}

TEST_F(SceneTimer, LoopTaskRunsEveryPeriodOfRealTimeAndSurvivesAThrowingPass) {
    Time::SetTimeScale(0);
    std::vector<double> at;
    int calls = 0;
    Timer::LoopTask(
        [&] {
            // The time is noted before the throw, so the failing second pass is counted too.
            at.push_back(Time::unscaledTime());
            if (++calls == 2) throw std::runtime_error("payout failed");
        },
        60);
    LogCapture log;
    // 185 s covers the passes at 60, 120 and 180 s and stops well before a fourth at 240 s.
    RunUntil(185);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 60, 2 * kFrame);
    // Each period starts from the frame that ran the previous pass, so lateness can add up; the
    // tolerance grows by a frame per pass.
    EXPECT_NEAR(at[1], 120, 3 * kFrame);
    EXPECT_NEAR(at[2], 180, 4 * kFrame);
    EXPECT_EQ(log.Count(LogLevel::Error, "payout failed"), 1u);
}

TEST_F(SceneTimer, StopEndsAnActionAndIgnoresEndedHandles) {
    int runs = 0;
    RoutineHandle loop = Timer::LoopTask([&] { ++runs; }, 1);
    RoutineHandle once = Timer::Schedule([&] { runs += 100; }, 0.1, true);
    RunUntil(2.5);
    // The loop waits a full period before its first pass, so it has run at 1 s and 2 s, which
    // makes 2, and the single action added 100.
    EXPECT_EQ(runs, 102);
    Timer::Stop(loop);
    Timer::Stop(once);  // already ended
    // A handle that never belonged to an action is accepted and does nothing.
    Timer::Stop(RoutineHandle());
    RunUntil(5);
    EXPECT_EQ(runs, 102);
}

TEST_F(SceneTimer, DestroyingTheTimerStopsItsActionsAndLaterStartsFail) {
    int runs = 0;
    Timer::Schedule([&] { ++runs; }, 1, true);
    Object::Destroy(timerObject);
    RunUntil(2);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(Timer::ins(), nullptr);
    // Without a timer in the scene a new action raises, so the caller learns that it would never
    // run.
    EXPECT_THROW(Timer::Schedule([] {}, 1, true), std::logic_error);
    EXPECT_THROW(Timer::WaitShowDialog([] {}, 0), std::logic_error);
}

TEST_F(SceneTimer, IsDialogShowCountsTheGroupsOfTheTopPage) {
    struct Case {
        int groups, count;
        bool shown;
    };
    const Case cases[] = {{0, 1, false}, {1, 1, false}, {2, 1, true}, {2, 2, false}, {3, 2, true}};
    for (const Case& c : cases) {
        groups = c.groups;
        // A dialog is open when there are more groups than the given count: 2 groups are too many
        // for a count of 1 but not for a count of 2.
        EXPECT_EQ(Timer::IsDialogShow(c.count), c.shown) << c.groups << " groups, count " << c.count;
    }
    groups = 2;
    EXPECT_TRUE(Timer::IsDialogShowed());
    Timer::RootDialogGroupCount = nullptr;
    EXPECT_FALSE(Timer::IsDialogShowed()) << "without a root stack no dialog is open";
}

TEST_F(SceneTimer, WaitShowDialogRunsOnceNoDialogIsOpen) {
    // Only the main board: the next frame.
    std::vector<double> at;
    Application::Frame(kFrame);
    Timer::WaitShowDialog(Stamp(&at), 0);
    // Even with no dialog open and no delay, the action does not run inside the call.
    EXPECT_TRUE(at.empty());
    Application::Frame(kFrame);
    ASSERT_EQ(at.size(), 1u);

    // A modal dialog open: the first 0.5 s check after it closes.
    at.clear();
    groups = 2;
    const double start = Time::unscaledTime();
    Timer::WaitShowDialog(Stamp(&at), 0);
    // The checks fall one frame after the start and then every 0.5 s, at about 0.02, 0.52 and 1.02
    // s. Stopping at 1.2 s puts the closing of the dialog between two checks.
    RunUntil(start + 1.2);
    EXPECT_TRUE(at.empty());
    groups = 1;
    RunUntil(start + 3);
    ASSERT_EQ(at.size(), 1u);
    // The first check after the dialog closes is the one at 1.5 s plus that first frame.
    EXPECT_NEAR(at[0] - start, 1.5 + kFrame, 2 * kFrame);
}

TEST_F(SceneTimer, WaitShowDialogHonoursItsDelayAndStallsWhileTimeIsStopped) {
    std::vector<double> at;
    Application::Frame(kFrame);
    const double start = Time::unscaledTime();
    Timer::WaitShowDialog(Stamp(&at), 2);
    RunUntil(start + 1.9);
    EXPECT_TRUE(at.empty());
    RunUntil(start + 2.2);
    ASSERT_EQ(at.size(), 1u);

    // With the time scale at 0 the 0.5 s re-checks never come.
    at.clear();
    groups = 2;
    Time::SetTimeScale(0);
    // The first check finds the dialog open, and the wait for the next one runs on scaled time.
    // Closing the dialog is therefore not noticed until the time scale is back above 0.
    Timer::WaitShowDialog(Stamp(&at), 0);
    RunUntil(start + 4);
    groups = 1;
    RunUntil(start + 10);
    EXPECT_TRUE(at.empty());
    Time::SetTimeScale(1);
    RunUntil(start + 11);
    EXPECT_EQ(at.size(), 1u);
}

TEST_F(SceneTimer, APopUpHoldsBackTheWaitsThatCheckAfterIt) {
    std::vector<std::string> shown;
    Application::Frame(kFrame);
    Timer::WaitShowDialog(
        [&] {
            shown.push_back("sign-in");
            groups = 2;  // the pop-up opens a dialog
        },
        0);
    // Both waits are due on the same frame. The first action opens its dialog before the second
    // wait looks, so the second must check right before it runs and not rely on an earlier answer.
    Timer::WaitShowDialog([&] { shown.push_back("offline"); }, 0);
    Application::Frame(kFrame);
    EXPECT_EQ(shown, std::vector<std::string>{"sign-in"});
    RunUntil(Time::unscaledTime() + 2);
    EXPECT_EQ(shown, std::vector<std::string>{"sign-in"});
    groups = 1;  // the player closes it
    // One second leaves room for the next 0.5 s re-check after the dialog closes.
    RunUntil(Time::unscaledTime() + 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"sign-in", "offline"}));
}

TEST_F(SceneTimer, WaitToDoRunsOnItsHostAndDiesWithIt) {
    struct Host : Behaviour {};
    auto* keeper = GameObject::Create("keeper")->AddComponent<Host>();
    auto* leaver = GameObject::Create("leaver")->AddComponent<Host>();
    Time::SetTimeScale(0.5f);
    std::vector<std::string> ran;
    NuTool::Timer::WaitToDo(keeper, 1, [&] { ran.push_back("keeper"); });
    NuTool::Timer::WaitToDo(leaver, 1, [&] { ran.push_back("leaver"); });
    // With no host given and no shared host either, the wait is dropped without an error, and
    // "nobody" never appears.
    NuTool::Timer::WaitToDo(nullptr, 0, [&] { ran.push_back("nobody"); });
    EXPECT_EQ(NuTool::Timer::host(), nullptr);
    Application::Frame(kFrame);
    // The host goes while its wait is still pending, and the wait ends with it, so "leaver" never
    // appears.
    Object::Destroy(leaver->gameObject());
    RunUntil(1.5);
    EXPECT_TRUE(ran.empty()) << "1 s of scaled time is 2 s of real time at half speed";
    RunUntil(2.5);
    EXPECT_EQ(ran, std::vector<std::string>{"keeper"});
}

TEST_F(SceneTimer, RealTimeIgnoresTheTimeScale) {
    Time::SetTimeScale(0);
    Application::Frame(0.25);
    Application::Frame(0.25);
    // The real clock adds up both frames and still reports the last one as 0.25 s, while the
    // scaled step is 0. Quarters are exact in binary, so the sum has no rounding error.
    EXPECT_DOUBLE_EQ(RealTime::time(), 0.5);
    EXPECT_FLOAT_EQ(RealTime::deltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
}

}  // namespace
