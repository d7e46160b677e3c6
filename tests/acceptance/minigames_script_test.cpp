// Both world mini-games through `park --script -` under one seed, on a game past its tutorial with the
// first two lands at evolve level 3: the flip-card button over the park, the eight pairs of the deal,
// a prize, the video and a second prize; then the insect button, each stirring tile caught within its
// window, both jars; the prizes in the handbook and the purse, and a third jar that pays nothing.
// The test reads `state` after each step, so it taps what this seed deals and stirs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/ParkProcess.h"
#include "support/SavedGame.h"

namespace {

// The purse's coins, love and diamonds, and the handbook's collected entries, as state shows them.
const char* const kPurse = "(\"coins\":\"\\d+\",\"love\":\"\\d+\",\"power\":\\d+,\"diamonds\":\\d+)";
// The same without the coins, which the lands pay every few seconds.
const char* const kPrizePurse = "(\"love\":\"\\d+\",\"power\":\\d+,\"diamonds\":\\d+)";
const char* const kHandbook = "\"handbook\":\\{\"entries\":(\\{[^}]*\\})";

class MinigamesScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("park-minigames-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        testing_support::SavedGame(dir_ / "data").GuideDone().LandEvolve(0, 3).LandEvolve(1, 3).Commit();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Sends the commands, then `state`, and answers the state line they led to.
    std::string Step(testing_support::Park& park, const std::string& commands) {
        park.Send(commands + (commands.empty() || commands.back() == '\n' ? "" : "\n") + "state\n");
        ++states_;
        for (int i = 0; i < 3000; ++i) {
            const std::vector<std::string> lines = StateLines(park.Output());
            if (static_cast<int>(lines.size()) >= states_) return lines[static_cast<size_t>(states_ - 1)];
            ::usleep(10000);
        }
        ADD_FAILURE() << "no state after: " << commands << "\n" << park.Output().substr(0, 4000);
        return {};
    }
    static std::vector<std::string> StateLines(const std::string& out) {
        std::vector<std::string> lines;
        size_t at = 0;
        while ((at = out.find("{\"time\":", at)) != std::string::npos) {
            const size_t end = out.find('\n', at);
            if (end == std::string::npos) break;
            lines.push_back(out.substr(at, end - at));
            at = end;
        }
        return lines;
    }
    static std::string Field(const std::string& state, const std::string& pattern) {
        std::smatch m;
        if (!std::regex_search(state, m, std::regex(pattern))) return {};
        return m[1].str();
    }
    static int Int(const std::string& state, const std::string& pattern) {
        const std::string v = Field(state, pattern);
        return v.empty() ? -99 : std::stoi(v);
    }
    std::filesystem::path dir_;
    int states_ = 0;
};

TEST_F(MinigamesScript, BothGamesAreMetInTheParkAndPayTheirPrizesUnderASeed) {
    testing_support::Park park(dir_, {"--data-dir=" + (dir_ / "data").string(), "--script.random-seed=7", "--script", "-"});
    std::string state = Step(park, "wait 2\ntap LoadingPanel/StartBtn\nwait 3");
    ASSERT_EQ(Field(state, "\"flipcard\":\\{\"time\":[^,]*,\"showtime\":[^,]*,\"isbtnshow\":(\\w+)"), "true") << state;
    ASSERT_EQ(Field(state, "\"insects\":\\{\"time\":[^,]*,\"showtime\":[^,]*,\"isbtnshow\":(\\w+)"), "true");
    const std::string purseBefore = Field(state, kPurse);
    const std::string handbookBefore = Field(state, kHandbook);

    // The pairs: the rules first (the first game opens them), then each face's two cards.
    state = Step(park, "tap LittleGameBtn\nwait 1\ntap FanPaiGameDialog/Tip/TipOk\nwait 0.5");
    const std::string deal = Field(state, "\"paimian\":\\[([0-9,]*)\\]");
    ASSERT_FALSE(deal.empty()) << state;
    std::vector<int> faces;
    for (size_t at = 0; at < deal.size();) {
        const size_t comma = deal.find(',', at);
        faces.push_back(std::stoi(deal.substr(at, comma - at)));
        at = comma == std::string::npos ? deal.size() : comma + 1;
    }
    ASSERT_EQ(faces.size(), 16u);
    std::string taps;
    for (int face = 0; face < 8; ++face) {
        for (int card = 0; card < 16; ++card)
            if (faces[static_cast<size_t>(card)] == face) taps += "tap FanPaiGameDialog/Board/Card" + std::to_string(card) + "\n";
        taps += "wait 1\n";
    }
    state = Step(park, taps + "wait 5");
    ASSERT_EQ(Int(state, "\"gameState\":(-?\\d+)"), 1) << "the eighth pair won the prize stage";
    state = Step(park, "tap FanPaiGameDialog/Board/Card0\nwait 1");
    EXPECT_EQ(Int(state, "\"rewardIndex\":(\\d+)"), 1);
    state = Step(park, "tap FanPaiGameDialog/GetDialog/ADButton\nwait 4\ntap FanPaiGameDialog/Board/Card1\nwait 1");
    EXPECT_EQ(Int(state, "\"rewardIndex\":(\\d+)"), 2) << "a second prize after the video";
    state = Step(park, "tap FanPaiGameDialog/Board/Card2\nwait 1");
    EXPECT_EQ(Int(state, "\"rewardIndex\":(\\d+)"), 2) << "a third card pays nothing";
    state = Step(park, "tap FanPaiGameDialog/GetDialog/OkBtn\nwait 1");
    EXPECT_EQ(state.find("\"paimian\""), std::string::npos) << "the game closed";

    // The insects: each stir caught while it lasts.
    // The festival's Santa stands over the insect button under this seed: looked at and left first.
    state = Step(park, "tap TreasureBtn\nwait 1\ntap ShengdanlaotouDialog/BackBtn\nwait 1\n"
                       "tap LittleGame2Btn\nwait 0.2\ntap BuChongGameDialog/Tip/TipOk\nwait 0.5");
    ASSERT_NE(state.find("\"insects\":{\"time\":1"), std::string::npos) << state;
    int caught = 0;
    for (int step = 0; step < 400 && Int(state, "\"num\":(\\d+)") < 10; ++step) {
        const int stirring = Int(state, "\"stirring\":(-?\\d+)");
        std::string next = "wait 0.1";
        if (stirring >= 0) next = "wait 0.1\ntap BuChongGameDialog/PGrass/Grass" + std::to_string(stirring) + "/Click";
        state = Step(park, next);
        caught = Int(state, "\"num\":(\\d+)");
    }
    ASSERT_EQ(caught, 10) << state;
    state = Step(park, "wait 10");
    ASSERT_EQ(Field(state, "\"canclick\":(\\w+)"), "true") << "the jars wait for a tap";
    state = Step(park, "tap BuChongGameDialog/PGlass/Glass0\nwait 1");
    EXPECT_EQ(Int(state, "\"index\":(\\d+)"), 1);
    state = Step(park, "tap BuChongGameDialog/GetDialog/ADButton\nwait 4\ntap BuChongGameDialog/PGlass/Glass2\nwait 1");
    EXPECT_EQ(Int(state, "\"index\":(\\d+)"), 2);
    const std::string purse = Field(state, kPrizePurse);
    const std::string handbook = Field(state, kHandbook);
    state = Step(park, "tap BuChongGameDialog/PGlass/Glass4\nwait 1");
    EXPECT_EQ(Int(state, "\"index\":(\\d+)"), 2) << "a third jar pays nothing";
    EXPECT_EQ(Field(state, kPrizePurse), purse);
    EXPECT_EQ(Field(state, kHandbook), handbook);
    state = Step(park, "tap BuChongGameDialog/GetDialog/OkBtn\nwait 1\nsave");
    park.Send("quit\n");
    EXPECT_EQ(park.Wait(), 0);
    const std::string out = park.Output();
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out.substr(0, 6000);
    // The same seed on the same saved game deals the same cards.
    std::filesystem::remove_all(dir_ / "data");
    testing_support::SavedGame(dir_ / "data").GuideDone().LandEvolve(0, 3).LandEvolve(1, 3).Commit();
    testing_support::Park again(dir_, {"--data-dir=" + (dir_ / "data").string(), "--script.random-seed=7", "--script", "-"});
    states_ = 0;
    const std::string replay = Step(again, "wait 2\ntap LoadingPanel/StartBtn\nwait 3\ntap LittleGameBtn\nwait 1");
    EXPECT_EQ(Field(replay, "\"paimian\":\\[([0-9,]*)\\]"), deal);
    again.Send("quit\n");
    EXPECT_EQ(again.Wait(), 0);
    // Four prizes were paid: into the purse, and the items into the handbook.
    EXPECT_NE(Field(state, kPurse), purseBefore);
    EXPECT_NE(Field(state, kHandbook), handbookBefore) << "the prize row's first item is one of the handbook's";
}

}  // namespace
