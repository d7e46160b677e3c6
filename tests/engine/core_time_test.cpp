// Frame time and the simulated clock.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"

using namespace engine;

namespace {

// Time, time scale and clock are global, so each test resets them on both sides. The teardown
// matters after the test that switches to the real clock.
struct CoreTime : ::testing::Test {
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
};

TEST_F(CoreTime, FramesAdvanceTimeAndTheSimulatedClock) {
    // Moves time forward first, so the check below would notice anything left over from an earlier
    // clock.
    Application::Frame(5);
    Clock::UseSimulated(1'700'000'000'500, 8 * 3600);
    EXPECT_EQ(Time::realtimeSinceStartup(), 0.0);  // a fresh simulated clock: the same on every run
    Application::Reset();
    Clock::UseSimulated(1'700'000'000'500, 8 * 3600);
    // Monotonic time is compared as a difference, so the test does not depend on where it starts.
    const double start = Clock::Monotonic();
    EXPECT_EQ(Time::frameCount(), 0);

    Time::SetTimeScale(0.5f);
    Application::Frame(0.2);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_DOUBLE_EQ(Time::time(), 0.1);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 0.2);
    EXPECT_EQ(Time::frameCount(), 1);

    Time::SetTimeScale(1);
    Application::RunSeconds(3600);
    EXPECT_EQ(Time::frameCount(), 1 + 216000);
    // The sum of 216,001 frames must stay within a microsecond. Floats near 3600 are about 0.00024
    // apart, so the total has to be kept in double.
    EXPECT_NEAR(Time::unscaledTime(), 3600.2, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 3600.2, 1e-6);
    EXPECT_NEAR(Clock::Monotonic() - start, 3600.2, 1e-6);
    EXPECT_EQ(Clock::UnixMilliseconds(), 1'700'000'000'500 + 3'600'200);
    // The clock stands at 1,700,003,600,700 ms, and the seconds are cut off, not rounded up to
    // 601.
    EXPECT_EQ(Clock::UnixSeconds(), 1'700'003'600);
    EXPECT_EQ(Clock::UtcOffsetSeconds(), 8 * 3600);

    // Negative scales are refused; the reset puts everything back.
    LogCapture log;
    Time::SetTimeScale(-1);
    // A refused scale becomes 0, which stops scaled time; the earlier value of 1 is not kept.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    Application::Reset();
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Clock::UnixMilliseconds(), Clock::kDefaultStartUnixMilliseconds);
}

TEST_F(CoreTime, RealClockMovesOnItsOwn) {
    Clock::UseReal();
    EXPECT_FALSE(Clock::IsSimulated());
    const int64_t now = Clock::UnixMilliseconds();
    EXPECT_GT(now, 1'600'000'000'000);  // after 2020
    const double a = Clock::Monotonic();
    // Two reads may fall on the same tick, so equal values are allowed.
    EXPECT_GE(Clock::Monotonic(), a);
    LogCapture log;
    Clock::Advance(10);
    EXPECT_EQ(log.Count(LogLevel::Warning, "real"), 1u);
    // Advance only warns on the real clock. Had it moved the time by 10 seconds, the difference
    // would pass 5,000 ms.
    EXPECT_LT(Clock::UnixMilliseconds() - now, 5'000);
}

}  // namespace
