// Local notifications: times of day on the engine clock's zone, the daily reminder handed to the
// simulated phone on pause and cleared on resume, and one-shot notices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/Client.h"
#include "client/core/NotificationModule.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "foundation/localization/LocalizedUtil.h"
#include "game/boot/LoadingPanel.h"
#include "game/data/GameData.h"
#include "host/PhoneHost.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"

namespace {

using GameClient::NotificationInfo;
using GameClient::NotificationModule;
using GameClient::NotificationTime;

constexpr int64_t kHour = 3600;
// 2026-03-10 00:00:00 UTC.
constexpr int64_t kDay = 1773100800;

TEST(NotificationTime, DatesOnTheEngineClocksDayAndZone) {
    struct Case {
        const char* what;
        int64_t nowUtc;  // Unix seconds
        int32_t offset;  // seconds east of UTC
        NotificationTime time;
        int64_t expectedUtc;
        int hour, minute, second;  // the record afterwards
    } cases[] = {
        // 15:20 at UTC+8: today's 09:00, already past.
        {"daily reminder", kDay + 7 * kHour + 20 * 60, 8 * kHour, {9, 0, -1, 0}, kDay + 1 * kHour, 9, 0, 0},
        {"offset wins", kDay + 7 * kHour + 20 * 60, 8 * kHour, {21, 5, 5, 7200}, kDay + 9 * kHour + 20 * 60, 21, 5, 5},
        {"hour only", kDay + 2 * kHour, 8 * kHour, {21, -1, -1, 0}, kDay + 13 * kHour, 21, 0, 0},
        {"nothing set", kDay + 2 * kHour + 1234, 8 * kHour, {}, kDay + 2 * kHour, 10, 0, 0},
        // 00:30 UTC is 19:30 of the day before at UTC-5: that day's 09:00 local, 14:00 UTC.
        {"local day behind UTC", kDay + 30 * 60, -5 * static_cast<int32_t>(kHour), {9, 0, -1, 0},
         kDay - 10 * kHour, 9, 0, 0},
        {"negative offset", kDay + 30 * 60, -5 * static_cast<int32_t>(kHour), {-1, 30, 15, 0},
         kDay + 30 * 60 + 15, 19, 30, 15},
    };
    for (Case& c : cases) {
        engine::Clock::UseSimulated(c.nowUtc * 1000, c.offset);
        EXPECT_EQ(c.time.ToTimeMillis(), c.expectedUtc * 1000) << c.what;
        EXPECT_EQ(c.time.Hour, c.hour) << c.what;
        EXPECT_EQ(c.time.Minute, c.minute) << c.what;
        EXPECT_EQ(c.time.Second, c.second) << c.what;
    }
    engine::Clock::UseReal();
}

class Notifications : public testing_support::GameTest {
protected:
    // Boots to a started client, the clock at 2026-03-10 15:20 at UTC+8.
    void Start() {
        engine::Clock::UseSimulated((kDay + 7 * kHour + 20 * 60) * 1000, 8 * kHour);
        Boot();
        ASSERT_TRUE(RunUntil([] { return GameClient::Client::IsInited(); }));
        host_ = host::PhoneHost::Current();
    }
    static NotificationModule& Module() { return *GameClient::Client::Ins()->Notification; }

    std::shared_ptr<host::PhoneHost> host_;
};

TEST_F(Notifications, PauseSchedulesTheDailyReminderAndResumeClearsEverything) {
    Start();
    ASSERT_EQ(Module().RepeatDayMessage().size(), 1u);
    EXPECT_FALSE(host_->CallsOf("cleanNotification").empty()) << "the start clears what an earlier run left";
    EXPECT_TRUE(host_->Schedule().empty());

    // The game data, on the boot root before the client, first schedules its one-shot reminder of
    // the offline cap; then the client hands over the daily one.
    engine::Application::Pause(true);
    auto schedule = host_->Schedule();
    ASSERT_EQ(schedule.size(), 2u);
    EXPECT_EQ(schedule[0].message, Plume::Localization::LocalizedUtil::T("Notification_Send"));
    EXPECT_FALSE(schedule[0].repeatDaily);
    EXPECT_EQ(schedule[1].title, "Park");
    EXPECT_EQ(schedule[1].message, Plume::Localization::LocalizedUtil::T("Notification_Repeat"));
    EXPECT_TRUE(schedule[1].repeatDaily);
    // Today's 09:00 local has passed; the phone shows it next tomorrow at 09:00 (01:00 UTC).
    EXPECT_EQ(schedule[1].timeMillis, (kDay + 24 * kHour + kHour) * 1000);

    // A one-shot notice while away, then the resume clears both.
    NotificationInfo notice;
    notice.Title = "t";
    notice.Message = "m";
    notice.Time.AddSecond = 600;
    Module().Send(notice);
    ASSERT_EQ(host_->Schedule().size(), 3u);
    EXPECT_FALSE(host_->Schedule()[2].repeatDaily);
    engine::Application::Pause(false);
    EXPECT_TRUE(host_->Schedule().empty());

    engine::Application::Pause(true);
    EXPECT_EQ(host_->Schedule().size(), 2u);
    EXPECT_EQ(host_->CallsOf("localNotification").size(), 5u);
}

TEST_F(Notifications, AResumeBeforeTheGameSceneSendsTheOfflineReminderPastTheClientsClear) {
    Start();
    ASSERT_FALSE(UI::LoadingPanel::IsLoadDone());
    engine::Application::Pause(true);
    engine::Application::Pause(false);
    EXPECT_TRUE(host_->Schedule().empty()) << "the resume clears what the pause scheduled";
    Frames(1);
    auto schedule = host_->Schedule();
    ASSERT_EQ(schedule.size(), 1u) << "one reminder, sent after the clear";
    EXPECT_EQ(schedule[0].message, Plume::Localization::LocalizedUtil::T("Notification_Send"));
    EXPECT_FALSE(schedule[0].repeatDaily);
    EXPECT_EQ(host_->CallsOf("localNotification").size(), 3u) << "two on pause, one on resume, and nothing else";

    // Paused again before the frame's end: only the pause's own two.
    engine::Application::Pause(true);
    engine::Application::Pause(false);
    engine::Application::Pause(true);
    Frames(1);
    EXPECT_EQ(host_->CallsOf("localNotification").size(), 7u);
}

TEST_F(Notifications, AddRepeatKeepsOneEntryPerRecord) {
    Start();
    auto info = std::make_shared<NotificationInfo>();
    auto equal = std::make_shared<NotificationInfo>();
    Module().AddRepeat(info);
    Module().AddRepeat(info);
    Module().AddRepeat(equal);
    EXPECT_EQ(Module().RepeatDayMessage().size(), 3u) << "the daily reminder, info once, its equal twin";
}

TEST_F(Notifications, WithRemindersOffAPauseSchedulesNothing) {
    testing_support::SavedGame(dataDir()).Edit([](UI::GameData& data, UI::DataStorage&) { data.PushOption = false; });
    Start();
    EXPECT_TRUE(Module().RepeatDayMessage().empty());
    engine::Application::Pause(true);
    EXPECT_TRUE(host_->Schedule().empty());
}

TEST_F(Notifications, NothingBeforeTheClientHasStarted) {
    engine::Clock::UseSimulated(kDay * 1000, 0);
    Boot();
    ASSERT_FALSE(GameClient::Client::IsInited());
    auto host = host::PhoneHost::Current();
    engine::Application::Pause(true);
    engine::Application::Pause(false);
    EXPECT_TRUE(host->CallsOf("localNotification").empty());
    EXPECT_LE(host->CallsOf("cleanNotification").size(), 1u) << "at most the start's own clear";
}

}  // namespace
