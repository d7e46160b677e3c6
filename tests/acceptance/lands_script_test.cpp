// The lands through `park --script`: a saved game with land 0 unlocked earns whole payouts while it
// waits, and after a save and a restart shows the same lands.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "game/lands/LandMod.h"
#include "support/ParkScript.h"
#include "support/SavedGame.h"

namespace {

class LandsScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("park-lands-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The lines `state` printed.
    std::vector<std::string> Run(const std::string& script) {
        return testing_support::StateLines(testing_support::RunParkScript(dir_, data(), script).out);
    }
    static std::string Field(const std::string& text, const std::string& name) {
        std::smatch m;
        if (!std::regex_search(text, m, std::regex("\"" + name + "\":\"?(-?[0-9]+|true|false)"))) return "<none>";
        return m[1];
    }
    // The land objects of a state line.
    static std::string Lands(const std::string& state) {
        const size_t at = state.find("\"list\":[");
        return at == std::string::npos ? "" : state.substr(at, state.find(']', at) - at);
    }
    std::filesystem::path data() const { return dir_ / "data"; }

    std::filesystem::path dir_;
};

TEST_F(LandsScript, AnUnlockedLandPaysWholePayoutsAndIsThereAfterARestart) {
    {
        testing_support::SavedGame game(data());
        game.Edit([](UI::GameData&, UI::DataStorage&) {
            UI::LandInfo& land = *UI::LandMod::Ins()->Find(0);
            ASSERT_EQ(land.Unlock(), UI::OperateState::CanDo);  // the first land costs the starting coins
        });
        game.Coins("0").Commit();
    }
    const auto first = Run("state\nwait 31\nstate\nsave\nquit\n");
    ASSERT_EQ(first.size(), 2u);
    const std::string before = first[0], after = first[1];
    EXPECT_NE(Lands(before).find("{\"id\":0,\"unlock\":true,\"level\":1,\"evolve\":1"), std::string::npos) << before;
    EXPECT_NE(Lands(before).find("{\"id\":1,\"unlock\":false"), std::string::npos) << before;
    // Land 0 pays every interval from the boot on: ten payouts in 31 s at 3 s.
    const std::regex land0("\\{\"id\":0,[^}]*\"payout\":\"([0-9]+)\",\"interval\":([0-9]+)\\}");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(before, m, land0)) << before;
    const long long payout = std::stoll(m[1]), interval = std::stoll(m[2]);
    ASSERT_GT(payout, 0);
    const long long coins = std::stoll(Field(after, "coins")) - std::stoll(Field(before, "coins"));
    EXPECT_EQ(coins % payout, 0) << "coins rise by whole payouts: " << coins << " by " << payout;
    EXPECT_EQ(coins / payout, 31 / interval) << after;
    EXPECT_EQ(Field(after, "EarningPer"), std::to_string(payout / interval));

    const auto second = Run("state\nquit\n");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(Lands(second[0]), Lands(after));
    EXPECT_EQ(Field(second[0], "coins"), Field(after, "coins"));
}

}  // namespace
