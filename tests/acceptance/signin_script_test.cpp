// The sign-ins played by script on a tutorial-done store on a month's 5th: the daily pop-up signed
// free and then by video, the monthly calendar signing today and making up day 1 by video; one day
// later the next daily cell, with no second payout of the first day.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/ParkScript.h"
#include "support/SavedGame.h"

namespace {

std::string Field(const std::string& state, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_search(state, m, std::regex(pattern))) {
        ADD_FAILURE() << pattern << " not in " << state;
        return "0";
    }
    return m[1].str();
}
int Int(const std::string& state, const std::string& name) {
    return std::stoi(Field(state, "\"" + name + "\":(-?[0-9]+)"));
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

}  // namespace
