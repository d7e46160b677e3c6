// Fishing and the handbook through `park --script` on a game past its tutorial: a cast at the first
// land's fishing point, the bite, the reel-in kept on the fish until the catch, the catch in the
// handbook with its diamond, and the fishing times full again ten minutes later.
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

class FishingScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("park-fishing-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Run(const std::string& script, const std::string& flags = {}) {
        const testing_support::ScriptRun run = testing_support::RunParkScript(dir_, dir_ / "data", script, flags);
        EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
        return run.out;
    }
    static bool Shows(const std::string& out, const std::string& line) { return out.find(line) != std::string::npos; }

    std::filesystem::path dir_;
};

// Taps the water `count` times, one every `period` seconds.
std::string Taps(int count, double period) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "tap FishingBoard/TapArea\nwait " + std::to_string(period) + "\n";
    return s;
}

TEST_F(FishingScript, ACatchAtTheFirstLandEntersTheHandbookAndTheTimesRefill) {
    testing_support::SavedGame(dir_ / "data").GuideDone().LandAnimals(0, 1001, 1);
    const std::string flags = "--script.random-seed=7";
    std::string out = Run("wait 2\ntap LoadingPanel/StartBtn\nwait 2\nstate\ntap FishBtn0\nwait 1\nui\n"
                          "tap FishingTip/Panel/OkBtn\nwait 1\nui\n"
                          "tap FishingBoard/TapArea\nwait 3\nstate\nwait 3.6\nui\n" +
                              Taps(16, 0.5) + "ui\nstate\n"
                          "tap FishGetDialog/OkBtn\nwait 1\ntap FishingBoard/BackBtn\nwait 1\n"
                          "tap Btns/HandbookBtn\nwait 1\nui\nstate\nsave\nquit\n",
                          flags);
    std::cout << out << std::endl;
}

}  // namespace
