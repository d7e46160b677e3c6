// The sign-ins and activities played by script on a tutorial-done store on a month's 5th, in three
// device zones. The sign-ins: the daily pop-up signed free and then by video, the monthly calendar
// signing today and making up day 1 by video; one day later the next daily cell, with no second
// payout of the first day. The activities: the activity centre from the board (its month tab signing
// today and making up day 1, a lucky spin, the retention week's task and exchange tabs), the week's
// own dialog signing its first day, and festival candy spent on a row; one day later the week's
// second day with its new tasks handed to the tracker.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/ParkScript.h"
#include "support/SavedGame.h"

namespace {

std::string Field(const std::string& state, const std::string& pattern) { return testing_support::StateField(state, pattern); }
int Int(const std::string& state, const std::string& name) {
    return std::stoi(Field(state, "\"" + name + "\":(-?[0-9]+)"));
}
std::string List(const std::string& state, const std::string& name) { return Field(state, "\"" + name + "\":\\[([^\\]]*)\\]"); }
// The slots of the tracker's tasks, in increasing order (a loaded tracker groups its tasks by class).
std::string TrackerSlots(const std::string& state) {
    std::vector<int> numbers;
    const std::string tracker = Field(state, "\"tracker\":\\[([^\\]]*)\\]");
    std::regex slot("\"slot\":([0-9]+)");
    for (auto it = std::sregex_iterator(tracker.begin(), tracker.end(), slot); it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stoi((*it)[1].str()));
    std::sort(numbers.begin(), numbers.end());
    std::string slots;
    for (int n : numbers) slots += (slots.empty() ? "" : ",") + std::to_string(n);
    return slots;
}

constexpr int64_t kJan5 = 1767571200;  // 2026-01-05 00:00 UTC; 08:00 of the 5th in UTC+8
constexpr const char* kStart = "wait 1\nwait 1\ntap LoadingPanel/StartBtn\nwait 2\n";

class SigninScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("park-signin-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Run(const std::string& script, int64_t startSeconds, const std::string& flags = {}) {
        const testing_support::ScriptRun run = testing_support::RunParkScript(
            dir_, dir_ / "data", script, "--script.start-time=" + std::to_string(startSeconds * 1000) + " " + flags);
        EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
        return run.out;
    }
    static bool Shows(const std::string& out, const std::string& line) { return out.find(line) != std::string::npos; }

    std::filesystem::path dir_;
};

TEST_F(SigninScript, DailyAndMonthlySignsCountEachDayOnceAcrossTwoRuns) {
    for (const char* zone : {"0", "-18000", "28800"}) {
        SCOPED_TRACE(std::string("utc offset ") + zone);
        std::filesystem::remove_all(dir_ / "data");
        {
            testing_support::SavedGame game(dir_ / "data");
            game.GuideDone().DailySignPending();
        }
        const std::string flags = std::string("--script.utc-offset=") + zone;
        std::string out = Run(std::string(kStart) +
                                  "ui\nstate\n"
                                  "tap DailySignDialog/Btns/FreeBtn\ntap DailySignDialog/Btns/FreeBtn\nstate\n"
                                  "tap DailySignDialog/Btns/VideoBtn\nwait 4\nwait 2\nstate\n"
                                  "wait 5\ntap MainBoard/Btns/MonthSignBtn\nwait 1\nui\n"
                                  "tap MonthSignDialog/Cells/Cell5\nstate\n"
                                  "tap MonthSignDialog/Cells/Cell1\nwait 4\nstate\n"
                                  "tap MonthSignDialog/CloseBtn\nwait 1\nsave\nquit\n",
                              kJan5 + 2 * 3600, flags);
        EXPECT_TRUE(Shows(out, "DailySignDialog/Days/Day1")) << "the pop-up after loading\n" << out;
        std::vector<std::string> states = testing_support::StateLines(out);
        ASSERT_EQ(states.size(), 5u) << out;
        const int diamonds = Int(states[0], "diamonds");
        EXPECT_EQ(Int(states[0], "DailyStatus"), 1);
        EXPECT_EQ(Int(states[1], "SignDayNum"), 1);
        EXPECT_EQ(Int(states[1], "diamonds"), diamonds + 10) << "the free sign, tapped twice, pays once";
        EXPECT_EQ(Int(states[2], "SignDayNum"), 1);
        EXPECT_EQ(Int(states[2], "diamonds"), diamonds + 20) << "the video adds one more reward";
        EXPECT_EQ(Int(states[3], "monthSignSit"), 1 << 4) << "today, the 5th";
        EXPECT_EQ(Int(states[3], "monthSignSitReal"), 1 << 4);
        EXPECT_EQ(Int(states[4], "monthSignSit"), (1 << 4) | 1) << "day 1 made up by video";
        EXPECT_EQ(Int(states[4], "monthSignSitReal"), 1 << 4);
        EXPECT_EQ(Int(states[4], "extraSign"), 2);

        // One day later: the next daily cell, no second payout of the first day, the calendar kept.
        const int before = Int(states[4], "diamonds");
        out = Run(std::string(kStart) + "tap OfflineDialog/Content/NormalButton\nwait 2\nui\nstate\ntap DailySignDialog/Btns/FreeBtn\nstate\nwait 5\nstate\nquit\n",
                  kJan5 + 86400 + 2 * 3600, flags);
        states = testing_support::StateLines(out);
        ASSERT_EQ(states.size(), 3u) << out;
        EXPECT_TRUE(Shows(out, "DailySignDialog/Days/Day2")) << out;
        EXPECT_EQ(Int(states[0], "SignDayNum"), 1);
        EXPECT_EQ(Int(states[0], "DailyStatus"), 1);
        EXPECT_EQ(Int(states[0], "diamonds"), before);
        EXPECT_EQ(Int(states[1], "SignDayNum"), 2);
        EXPECT_EQ(Int(states[1], "diamonds"), before + 20) << "the second cell's reward";
        EXPECT_EQ(Int(states[2], "monthSignSit"), (1 << 4) | 1);
        EXPECT_EQ(Field(states[2], "\"CanMonthSign\":(true|false)"), "true");
        EXPECT_EQ(Int(states[2], "extraSign"), 3) << "refilled on the new day";
    }
}

TEST_F(SigninScript, TheCentreTheWeekAndTheFestivalCountEachDayOnceAcrossTwoRuns) {
    for (const char* zone : {"0", "-18000", "28800"}) {
        SCOPED_TRACE(std::string("utc offset ") + zone);
        std::filesystem::remove_all(dir_ / "data");
        {
            testing_support::SavedGame game(dir_ / "data");
            game.GuideDone().DailySignPending().Candy(12);
        }
        const std::string flags = std::string("--script.utc-offset=") + zone;
        std::string out = Run(std::string(kStart) +
                                  // 0: after the daily sign, free then video, and the week's first day check.
                                  "tap DailySignDialog/Btns/FreeBtn\ntap DailySignDialog/Btns/VideoBtn\nwait 4\nwait 6\nstate\n"
                                  // 1: the centre opens on the week's tasks; the month tab signs today and day 1.
                                  "tap MainBoard/Btns/ActivityBtn\nwait 1\nui\n"
                                  "tap AcTotalDialog/Icons/MonthSign\nwait 1\n"
                                  "tap MonthSigninACDialog/Cells/Cell5\ntap MonthSigninACDialog/Cells/Cell1\nwait 4\nstate\n"
                                  // 2: a lucky spin.
                                  "tap AcTotalDialog/Icons/LuckyGame\nwait 1\ntap LuckyGameInACDialog/BtnStart\nwait 6\n"
                                  "tap LuckyGameRewardDialog/OkBtn\nwait 1\nstate\n"
                                  // The week's two tabs, then back to the board.
                                  "tap AcTotalDialog/Icons/KeepTask\nwait 1\nui\n"
                                  "tap AcTotalDialog/Icons/KeepExchange\nwait 1\nui\n"
                                  "tap KeepActivityExchageDialog/BackBtn\nwait 1\n"
                                  // 3: the week's own dialog signs day one (tapped twice).
                                  "tap MainBoard/Btns/KeepAcBtn\nwait 1\n"
                                  "tap KeepActivityDialog/Pages/P1/Cell1\ntap KeepActivityDialog/Pages/P1/Cell1\nstate\n"
                                  "tap KeepActivityDialog/BackBtn\nwait 1\n"
                                  // 4: the festival: the coins row bought with candy.
                                  "tap MainBoard/Btns/FestivalBtn\nwait 1\ntap ChrActivityDialog/Rows/Row1/Btn\nstate\n"
                                  "tap ChrActivityDialog/BackBtn\nwait 1\nsave\nquit\n",
                              kJan5 + 2 * 3600, flags);
        std::vector<std::string> states = testing_support::StateLines(out);
        ASSERT_EQ(states.size(), 5u) << out;
        EXPECT_EQ(Int(states[0], "constday"), 1);
        EXPECT_EQ(Int(states[0], "taskAddDay"), 1);
        EXPECT_EQ(TrackerSlots(states[0]), "0,1") << "day one's two tasks in the tracker";
        EXPECT_TRUE(Shows(out, "KeepActivityTaskDialog/Cells/Day1")) << "the board's button opens the task tab\n" << out;
        EXPECT_EQ(Int(states[1], "monthSignSit"), (1 << 4) | 1) << "today and day 1 made up";
        EXPECT_EQ(Int(states[2], "gameIndex"), 1) << "one spin";
        EXPECT_TRUE(Shows(out, "KeepActivityExchageDialog/Rows/Row1")) << out;
        EXPECT_EQ(Int(states[3], "signTimes"), 1);
        EXPECT_EQ(Int(states[3], "zhuziCount"), 10) << "day one's bamboo, paid once";
        EXPECT_EQ(Field(states[3], "\"canSign\":(true|false)"), "false");
        EXPECT_EQ(Int(states[4], "CandyNum"), 7);
        EXPECT_EQ(List(states[4], "awardGetSit"), "0,1,0,0");

        // One day later.
        const int diamonds = Int(states[4], "diamonds");
        out = Run(std::string(kStart) + "tap OfflineDialog/Content/NormalButton\nwait 2\nui\nwait 6\nstate\nquit\n",
                  kJan5 + 86400 + 2 * 3600, flags);
        states = testing_support::StateLines(out);
        ASSERT_EQ(states.size(), 1u) << out;
        EXPECT_TRUE(Shows(out, "DailySignDialog/Days/Day2")) << out;
        EXPECT_EQ(Int(states[0], "SignDayNum"), 1) << "the second daily cell waits; the first is not paid again";
        EXPECT_EQ(Int(states[0], "diamonds"), diamonds);
        EXPECT_EQ(Int(states[0], "constday"), 2);
        EXPECT_EQ(Int(states[0], "taskAddDay"), 2);
        EXPECT_EQ(Field(states[0], "\"canSign\":(true|false)"), "true");
        EXPECT_EQ(Int(states[0], "zhuziCount"), 10);
        EXPECT_EQ(TrackerSlots(states[0]), "0,1,2,3") << "day two's tasks join day one's";
        EXPECT_EQ(Int(states[0], "CandyNum"), 7);
        EXPECT_EQ(List(states[0], "awardGetSit"), "0,1,0,0");
    }
}

}  // namespace
