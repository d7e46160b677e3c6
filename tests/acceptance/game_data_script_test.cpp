// The game's data through `park --script`: a new player's purse, the new day of the game clock, and
// a saved game prepared in the store (big totals, daily counters, a damaged entry) played the next day.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/services/PlayerPrefs.h"
#include "support/ParkScript.h"
#include "support/SavedGame.h"

namespace {

// Fixture giving each test its own directory: Run plays a script with `park` on data() below it,
// and the tests read the returned state lines through Field.
class GameDataScript : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs apart; a directory left under the
        // same name is cleared first, so the store starts empty.
        dir_ = std::filesystem::temp_directory_path() /
               ("park-gamedata-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The lines `state` printed.
    std::vector<std::string> Run(const std::string& script, const std::string& flags = {}) {
        const testing_support::ScriptRun run = testing_support::RunParkScript(dir_, data(), script, flags);
        // Both streams are kept, replaced by each Run, so a test can search the log as well as the
        // printed text.
        output_ = run.out + run.log;
        return testing_support::StateLines(run.out);
    }
    static std::string Field(const std::string& state, const std::string& name) {
        std::smatch m;
        if (!std::regex_search(state, m, std::regex("\"" + name + "\":(\"[^\"]*\"|-?[0-9]+)"))) return "<none>";
        return m[1];
    }
    std::filesystem::path data() const { return dir_ / "data"; }

    std::filesystem::path dir_;
    std::string output_;
};

TEST_F(GameDataScript, ANewPlayerStartsWithCoinsAndLoveAndTheFirstDayIsCounted) {
    const auto states = Run("state\nwait 6\nstate\nquit\n");
    ASSERT_EQ(states.size(), 2u) << output_;
    EXPECT_EQ(Field(states[0], "coins"), "\"150\"");
    EXPECT_EQ(Field(states[0], "love"), "\"1000\"");
    EXPECT_EQ(Field(states[0], "power"), "0");
    EXPECT_EQ(Field(states[0], "diamonds"), "0");
    // The first state is printed before the day is counted; the six seconds of waiting let it
    // happen.
    EXPECT_EQ(Field(states[0], "LastDay"), "0");
    // 2026-01-01 in days since 1970.
    EXPECT_EQ(Field(states[1], "LastDay"), "20454");
    EXPECT_EQ(Field(states[1], "CurDay"), "20454");
}

TEST_F(GameDataScript, ASeededGamePlayedTheNextDayKeepsItsTotalsResetsItsCountersAndItsDamage) {
    // 10 to the power 40 is far beyond 64 bits, and the 7 appended for love would be lost if the
    // total went through a floating-point number.
    const std::string coins = "1" + std::string(40, '0');
    {
        testing_support::SavedGame(data())
            .Coins(coins)
            .Love(coins + "7")
            .Edit([](UI::GameData&, UI::DataStorage& s) {
                s.shopAdFishingTimes = 2;
                s.shopAdAnimalIntPower = 2;
            })
            .LastDay(20454)
            .Damage("TreasureBoxCD");
    }
    // 2026-01-02 00:30 UTC: the next day.
    const auto states = Run("state\nwait 6\nstate\nsave\nquit\n", "--script.start-time=1767313800000");
    ASSERT_EQ(states.size(), 2u) << output_;
    EXPECT_EQ(Field(states[0], "coins"), "\"" + coins + "\"");
    EXPECT_EQ(Field(states[0], "love"), "\"" + coins + "7\"");
    EXPECT_EQ(Field(states[0], "shopAdFishingTimes"), "2");
    EXPECT_EQ(Field(states[1], "shopAdFishingTimes"), "5");
    EXPECT_EQ(Field(states[1], "shopAdAnimalIntPower"), "5");
    EXPECT_EQ(Field(states[1], "LastDay"), "20455");
    EXPECT_EQ(Field(states[1], "coins"), "\"" + coins + "\"");
    EXPECT_NE(output_.find("\"TreasureBoxCD\" is unreadable"), std::string::npos) << output_;

    // The store is read directly once the script has ended; its `save` came before, so a default
    // written over the damaged entry would show here.
    engine::PlayerPrefs::Open(data() / "prefs.sqlite");
    EXPECT_EQ(testing_support::SavedGame::RawEntry("TreasureBoxCD"), testing_support::SavedGame::kDamagedText)
        << "a value that could not be read is not overwritten by its default";
    engine::PlayerPrefs::Close();
}

}  // namespace
