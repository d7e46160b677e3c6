// The welfare dialog through `park --script` on a game further on: diamonds earned by video, a time
// card bought with them, the free coin box taken, and the rests still running on the next start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "game/data/BigInteger.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "support/ParkScript.h"
#include "support/SavedGame.h"

namespace {

using UI::BigInteger;

std::string Field(const std::string& state, const std::string& pattern) { return testing_support::StateField(state, pattern); }

class WelfareScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("park-welfare-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // What the script printed; the game must exit cleanly and log no error.
    std::string Run(const std::string& script, const std::string& flags = {}) {
        const testing_support::ScriptRun run = testing_support::RunParkScript(dir_, dir_ / "data", script, flags);
        EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
        return run.out;
    }
    static std::vector<std::string> States(const std::string& out) { return testing_support::StateLines(out); }
    static BigInteger Coins(const std::string& state) {
        return *BigInteger::Parse(Field(state, "\"coins\":\"([0-9]+)\""));
    }
    static bool Shows(const std::string& out, const std::string& line) { return out.find(line) != std::string::npos; }

    std::filesystem::path dir_;
};

constexpr const char* kStart = "wait 1\nwait 1\ntap LoadingPanel/StartBtn\nwait 1\n";

TEST_F(WelfareScript, DiamondsByVideoBuyATimeCardAndTheRestsOutliveTheSession) {
    BigInteger card, box;
    {
        testing_support::SavedGame game(dir_ / "data");
        game.GuideDone().Edit([](UI::GameData&, UI::DataStorage&) { UI::LandMod::Ins()->Find(0)->Unlock(); });
        game.Coins("1000000").Love("1000000");
        card = UI::LandMod::Ins()->GetEarningByTime(1800, 1);
        box = UI::LandMod::Ins()->GetEarningByTime(1200, 1);
    }
    ASSERT_GT(card, BigInteger(0));
    std::string out = Run(std::string(kStart) +
                          "tap MainBoard/LeftBtns/ShopBtn\nui\n"
                          "tap WelfareDialog/AdDiamond/AD\ntap WelfareDialog/AdDiamond/AD\nwait 4\nstate\n"
                          "tap WelfareDialog/TimeTicketItem0\nui\n"
                          "tap TimeTicketGetConfirmDialog/ConfirmBtn\ntap TimeTicketGetConfirmDialog/ConfirmBtn\n"
                          "wait 1\nui\nstate\n"
                          "tap WelfareDialog/FreeCoinBox\nwait 4\nui\nstate\n"
                          "tap WelfareDialog/CloseBtn\nwait 1\nsave\nquit\n");
    EXPECT_TRUE(Shows(out, "WelfareDialog/Counts/Keys text=\"0/1\"")) << out;
    EXPECT_TRUE(Shows(out, "WelfareDialog/Counts/Tickets text=\"0\"")) << out;
    EXPECT_TRUE(Shows(out, "TimeTicketGetConfirmDialog/Head text=\"0.5h\"")) << out;
    auto states = States(out);
    ASSERT_EQ(states.size(), 3u) << out;
    // One video, one reward, one count, and the diamond tile rests.
    EXPECT_EQ(Field(states[0], "\"diamonds\":([0-9]+)"), "20") << states[0];
    EXPECT_EQ(Field(states[0], "\"AdWatchCount\":([0-9]+)"), "1") << states[0];
    const std::string diamondEnd = Field(states[0], "\"Diamond\":([0-9]+)");
    // The card bought once: the price spent, its income paid beside the lands' own payouts.
    EXPECT_EQ(Field(states[1], "\"diamonds\":([0-9]+)"), "0") << states[1];
    EXPECT_GE(Coins(states[1]) - Coins(states[0]), card);
    EXPECT_LT(Coins(states[1]) - Coins(states[0]), card + card);
    const std::string afterCard = out.substr(out.find("TimeTicketGetConfirmDialog/ConfirmBtn"));
    EXPECT_TRUE(Shows(afterCard, "WelfareDialog/Counts/Keys")) << "the welfare dialog stays open";
    // The box paid its coins, counts no watched video and rests, grey, for about ten minutes.
    EXPECT_GE(Coins(states[2]) - Coins(states[1]), box);
    EXPECT_EQ(Field(states[2], "\"AdWatchCount\":([0-9]+)"), "1") << states[2];
    EXPECT_TRUE(std::regex_search(out, std::regex("FreeCoinBox/LeftTime text=\"09:5[0-9]\""))) << out;
    const float rest = std::stof(Field(states[2], "\"WelfareCoinBox\":([-0-9.e]+)"));
    EXPECT_GT(rest, 590);

    // A minute later, the next start: the rests went on while the game was closed.
    out = Run(std::string(kStart) + "tap MainBoard/LeftBtns/ShopBtn\nwait 1\nui\nstate\nquit\n",
              "--script.start-time=" + std::to_string(1767225600000 + 60 * 1000));
    states = States(out);
    ASSERT_EQ(states.size(), 1u) << out;
    EXPECT_EQ(Field(states[0], "\"diamonds\":([0-9]+)"), "0");
    EXPECT_EQ(Field(states[0], "\"AdWatchCount\":([0-9]+)"), "1");
    EXPECT_EQ(Field(states[0], "\"Diamond\":([0-9]+)"), diamondEnd);
    EXPECT_FALSE(Shows(out, "OfflineDialog")) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex("FreeCoinBox/LeftTime text=\"0[89]:[0-9][0-9]\""))) << out;
    EXPECT_LT(std::stof(Field(states[0], "\"WelfareCoinBox\":([-0-9.e]+)")), rest - 30);
}

}  // namespace
