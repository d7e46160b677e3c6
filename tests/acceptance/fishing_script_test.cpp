// Fishing and the handbook through `park --script` on a game past its tutorial: a cast at the first
// land's fishing point, the bite, the reel-in kept on the fish until the catch, the catch in the
// handbook with its diamond, and the fishing times full again ten minutes later.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "support/ParkScript.h"
#include "support/SavedGame.h"

namespace {

std::string Field(const std::string& state, const std::string& pattern) { return testing_support::StateField(state, pattern); }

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
    const std::string seed = "--script.random-seed=7";
    // Before the first catch nothing is lost away from the fish, so a steady rhythm lands it; taps
    // after the catch meet its dialog and do nothing.
    std::string out = Run("wait 2\ntap LoadingPanel/StartBtn\nwait 2\ntap FishBtn0\nwait 1\nui\n"
                          "tap FishingTip/Panel/OkBtn\nwait 1\n"
                          "tap FishingBoard/TapArea\nwait 3\ntap FishingBoard/TapArea\nstate\nwait 3.6\n" +
                              Taps(60, 0.8) + "ui\nstate\n"
                          "tap FishGetDialog/OkBtn\nwait 1\nui\ntap FishingBoard/BackBtn\nwait 1\nstate\n"
                          "tap Btns/HandbookBtn\nwait 1\nui\ntap IconInfoSet[16]\nwait 1\ntap IconInfoSet[17]\nwait 1\nui\nstate\nsave\nquit\n",
                          seed);
    EXPECT_TRUE(Shows(out, "FishingTip/Panel/OkBtn")) << "a first visit explains the game";
    auto states = testing_support::StateLines(out);
    ASSERT_EQ(states.size(), 4u) << out;
    EXPECT_EQ(Field(states[0], "\"fishing\":\\{\"Times\":([0-9]+)"), "4") << "one cast, one time: a tap in the bite wait casts nothing";
    // The first catch of a life is a golden rarity-5 fish, paid in diamonds, and it enters the handbook.
    EXPECT_TRUE(Shows(out, "FishGetDialog/Name text=\"Golden")) << out;
    const int diamonds = std::stoi(Field(states[1], "\"diamonds\":([0-9]+)"));
    EXPECT_GE(diamonds, 5);
    EXPECT_TRUE(std::regex_search(states[1], std::regex("\"tj_golden_(carp|koi)\":\\{\"getTimes\":1,\"leave\":1,\"isNew\":true")))
        << states[1];
    EXPECT_EQ(Field(states[1], "\"redpointyulei\":([0-9]+)"), "1");
    EXPECT_EQ(Field(states[1], "\"RedPoint4TujianOut\":(true|false)"), "true");
    // Closing the catch dialog lets the screen cast again; leaving it gives the camera back.
    EXPECT_TRUE(Shows(out, "FishingBoard/Hook/HookObj image=")) << out;
    EXPECT_EQ(Field(states[2], "\"diamonds\":([0-9]+)"), std::to_string(diamonds)) << "paid once";
    // The handbook opens on the fish (the carp's entry or the koi's after it: whichever was caught
    // opens, the other is empty or covered); the new entry's detail pays its diamond and clears its
    // red points.
    EXPECT_TRUE(std::regex_search(out, std::regex("IconInfoSet\\[1[67]\\]/Top/Bottom/Name text=\"Golden"))) << out;
    EXPECT_TRUE(Shows(out, "IconDialog/Diamond image=")) << out;
    EXPECT_EQ(Field(states[3], "\"diamonds\":([0-9]+)"), std::to_string(diamonds + 1));
    EXPECT_EQ(Field(states[3], "\"redpointyulei\":([0-9]+)"), "0");
    EXPECT_EQ(Field(states[3], "\"RedPoint4TujianOut\":(true|false)"), "false");
    EXPECT_TRUE(std::regex_search(states[3], std::regex("\"tj_golden_(carp|koi)\":\\{\"getTimes\":1,\"leave\":1,\"isNew\":false")))
        << states[3];

    // Ten minutes later the spent time has come back.
    out = Run("wait 6\nstate\nquit\n", seed + " --script.start-time=" + std::to_string(engine::Clock::kDefaultStartUnixMilliseconds + 660 * 1000));
    states = testing_support::StateLines(out);
    ASSERT_EQ(states.size(), 1u) << out;
    EXPECT_EQ(Field(states[0], "\"fishing\":\\{\"Times\":([0-9]+)"), "5") << states[0];
}

}  // namespace
