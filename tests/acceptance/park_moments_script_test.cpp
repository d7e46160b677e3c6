// A player's moments in the park through `park --script` on a game past its tutorial: an animal fed
// by a throw, a photo saved to the phone from photo mode, and the weather that changes after the
// first hour of play, kept over a restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/ParkScript.h"
#include "support/SavedGame.h"

namespace {

using testing_support::StateField;

// Width and height from a PNG's header; 0 x 0 when it is none.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

class ParkMoments : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("park-moments-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        testing_support::SavedGame(data()).GuideDone().LandAnimals(0, 1001, 1);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path data() const { return dir_ / "data"; }
    std::string Run(const std::string& script) {
        const testing_support::ScriptRun run = testing_support::RunParkScript(dir_, data(), script);
        EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
        return run.out;
    }
    std::vector<std::filesystem::path> Photos() const {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(data() / "host" / "photos", ec))
            files.push_back(entry.path());
        return files;
    }

    std::filesystem::path dir_;
};

TEST_F(ParkMoments, AThrowFeedsAnAnimalAPhotoIsSavedAndTheWeatherChangesAfterTheFirstHour) {
    const std::string out = Run(
        "wait 2\ntap LoadingPanel/StartBtn\nwait 2\nstate\n"
        "tap Animal_1\ntap PlaySignBtn\nwait 3\n"
        "tap FeedBtn\nwait 1\ntap PlayFeedTip/Panel/OkBtn\nwait 1\n"
        "drag FeedDialog/SwipeArea 0 600\nwait 2\nstate\n"
        "back\nwait 2\ntap InteractiveBoard/BackBtn\nwait 3\n"
        "tap LeftBtns/PhotoBtn\nwait 1\nstate\n"
        "tap PhotoDialog/Bottom/ShutterBtn\nwait 0.5\nstate\n"
        "tap PhotoDialog/Bottom/SaveBtn\nwait 1\nui\nstate\n"
        "tap PhotoDialog/Bottom/BackBtn\nwait 1\nstate\n"
        "wait 3700\nsave\nquit\n");
    auto states = testing_support::StateLines(out);
    ASSERT_EQ(states.size(), 6u) << out;
    // The throw reached the animal: one feeding counted, the plain food's 5 power spent.
    EXPECT_EQ(StateField(states[1], "\"FeedTime\":([0-9]+)"), "1");
    const double powerBefore = std::stod(StateField(states[0], "\"animals\":\\{\"power\":([0-9.]+)"));
    const double powerAfter = std::stod(StateField(states[1], "\"animals\":\\{\"power\":([0-9.]+)"));
    EXPECT_NEAR(powerBefore - powerAfter, 5, 1.01) << states[1];
    EXPECT_GT(std::stod(StateField(states[1], "\"likability\":([0-9.]+)")), 0) << states[1];
    states.erase(states.begin(), states.begin() + 2);
    // Open: photo mode on, the world running; the shutter freezes it; the save lets it run again.
    EXPECT_EQ(StateField(states[0], "\"IsPhoto\":(true|false)"), "true");
    EXPECT_EQ(StateField(states[1], "\"timeScale\":([0-9.]+)"), "0");
    EXPECT_EQ(StateField(states[2], "\"timeScale\":([0-9.]+)"), "1");
    EXPECT_NE(out.find("Photo saved to your gallery"), std::string::npos) << out;
    EXPECT_EQ(StateField(states[3], "\"IsPhoto\":(true|false)"), "false");
    // The phone keeps a picture of the screen.
    const auto photos = Photos();
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_TRUE(std::regex_match(photos[0].filename().string(), std::regex("[0-9]{10}\\.png")));
    const auto [width, height] = PngSize(photos[0]);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, width);  // the phone's portrait screen

    // After a restart the weather's last change lies past the first hour of play.
    const std::string after = Run("wait 2\nstate\nquit\n");
    const auto restarted = testing_support::StateLines(after);
    ASSERT_EQ(restarted.size(), 1u) << after;
    EXPECT_EQ(StateField(states[0], "\"WeatherChange\":([0-9]+)"), "0");
    EXPECT_GE(std::stoll(StateField(restarted[0], "\"WeatherChange\":([0-9]+)")), 3600);
}

}  // namespace
