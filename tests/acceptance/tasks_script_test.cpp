// The daily tasks and the achievements played by script on a tutorial-done store: the first land
// unlocked, three coin gift rewards taken in the shop (two videos and the free box), the day's
// first task claimed from the board's task button, the unlock's achievement claimed from the board's
// achievement button; each pays once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/lands/LandMod.h"
#include "support/ParkScript.h"
#include "support/SavedGame.h"

namespace {

using testing_support::StateField;
std::string Field(const std::string& state, const std::string& pattern) { return StateField(state, pattern); }
// std::stoi throws on text without a number, so a field that does not match cannot pass as 0. The
// largest value read here, the time stamp 1767614400, still fits a 32-bit int.
int Int(const std::string& state, const std::string& pattern) { return std::stoi(Field(state, pattern)); }

// In seconds: 1767571200 + 43200 = 1767614400. Run multiplies by 1000 for the start-time flag,
// while the state's FlushTask is compared in seconds. Noon keeps the script far from a change of
// day, which would begin a new chain of tasks.
constexpr int64_t kJan5Noon = 1767571200 + 12 * 3600;
constexpr const char* kStart = "wait 1\nwait 1\ntap LoadingPanel/StartBtn\nwait 2\n";

class TasksScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("park-tasks-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Plays the script on the store in `data` and returns the printed output. An error in the log
    // fails the test but does not stop it, so the checks on the output still run.
    std::string Run(const std::string& script) {
        const testing_support::ScriptRun run = testing_support::RunParkScript(
            dir_, dir_ / "data", script, "--script.start-time=" + std::to_string(kJan5Noon * 1000));
        EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
        return run.out;
    }
    // Finds the text anywhere in the output, so it tells that a line was printed but not when.
    static bool Shows(const std::string& out, const std::string& line) { return out.find(line) != std::string::npos; }

    std::filesystem::path dir_;
};

TEST_F(TasksScript, ADaysFirstTaskAndAnAchievementAreClaimedFromTheBoard) {
    {
        // The block ends the SavedGame object before the game starts on the same folder.
        testing_support::SavedGame game(dir_ / "data");
        game.GuideDone().Coins("1000000").Love("1000000");
    }
    // The four `state` lines become states[0] to states[3]: before anything is done, after the
    // unlock and the three rewards, after the task's claim, and after the achievement's claim.
    // Each claim button is tapped twice so that a double payment would show in the diamonds.
    const std::string out = Run(std::string(kStart) +
                                "state\n"
                                "tap LandUnlockBtn\n"
                                "tap UnlockDialog/Content/UnlockBtn\n"
                                "wait 4\n"
                                "tap UnlockDone/Content/OkBtn\n"
                                "wait 1\n"
                                "tap MainBoard/LeftBtns/ShopBtn\n"
                                "wait 1\n"
                                "tap WelfareDialog/AdCoin/AD\n"
                                "wait 4\n"
                                "tap WelfareDialog/FreeCoinBox\n"
                                "wait 4\n"
                                "wait 190\n"
                                "tap WelfareDialog/AdCoin/AD\n"
                                "wait 4\n"
                                "state\n"
                                "back\n"
                                "wait 1\n"
                                "tap MainBoard/LeftBtns/DailyTaskBtn\n"
                                "wait 1\n"
                                "ui\n"
                                "tap DailyTaskDialog/ClaimBtn\n"
                                "tap DailyTaskDialog/ClaimBtn\n"
                                "ui\n"
                                "state\n"
                                "tap DailyTaskDialog/CloseBtn\n"
                                "wait 1\n"
                                "tap MainBoard/LeftBtns/AchievementBtn\n"
                                "wait 1\n"
                                "ui\n"
                                "tap AchievementItem[0]/ClaimBtn\n"
                                "tap AchievementItem[0]/ClaimBtn\n"
                                "wait 1\n"
                                "state\n"
                                "quit\n");
    const std::vector<std::string> states = testing_support::StateLines(out);
    // This must stop the test, because the checks below index the list.
    ASSERT_EQ(states.size(), 4u) << out;
    const int diamonds = Int(states[0], "\"diamonds\":(-?[0-9]+)");
    EXPECT_EQ(Field(states[0], "\"tasks\":\\{\"CurrentTask\":\"([A-Za-z]+)\""), "GiftBox");
    EXPECT_EQ(Int(states[0], "\"FlushTask\":([0-9]+)"), kJan5Noon) << "a new day's chain, stamped now";

    // Three coin rewards: the chain's first task and the gift box achievement count them.
    EXPECT_EQ(Int(states[1], "\"progress\":\\{\"GiftBox\":([0-9]+)"), 3) << states[1];
    EXPECT_EQ(Int(states[1], "\"GiftBox-1\":\\{\"Progress\":([0-9]+)"), 3) << states[1];
    EXPECT_EQ(Int(states[1], "\"UnlockLand0\":\\{\"Progress\":([0-9]+)"), 1) << states[1];

    // The dialog offers the complete task; two taps claim it once.
    EXPECT_TRUE(Shows(out, "DailyTaskDialog/TaskDes text=\"Open 3 coin gift boxes\"")) << out;
    EXPECT_TRUE(Shows(out, "DailyTaskDialog/ClaimBtn image=btn_green button=interactable")) << out;
    EXPECT_TRUE(Shows(out, "DailyTaskDialog/TaskDes text=\"Buy 2 animals\"")) << out;
    // The chain has moved on to its next task, so the second tap met a task that was not complete.
    EXPECT_EQ(Field(states[2], "\"tasks\":\\{\"CurrentTask\":\"([A-Za-z]+)\""), "BuyAnimal");
    // One claim pays 10; paid twice, the difference would be 20.
    EXPECT_EQ(Int(states[2], "\"diamonds\":(-?[0-9]+)"), diamonds + 10);

    // The unlock's achievement leads the list; two taps claim its level once.
    EXPECT_TRUE(Shows(out, "AchievementItem[0]/ClaimBtn image=")) << out;
    EXPECT_EQ(Int(states[3], "\"UnlockLand0\":\\{\"Progress\":1,\"Level\":([0-9]+)"), 1) << states[3];
    // Counted from the same first state: 10 for the task and 10 for the achievement. A second
    // payment of either would make it 30.
    EXPECT_EQ(Int(states[3], "\"diamonds\":(-?[0-9]+)"), diamonds + 20);
}

}  // namespace
