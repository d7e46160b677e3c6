// The game's sound through `park --script` on SDL's disk driver: the device opens, the park's music
// plays once the player has started, the settings switch the music off; without a driver chosen a
// script stays silent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "support/ParkScript.h"
#include "support/SavedGame.h"

namespace {

// The fixture prepares a saved game with the tutorial done and land 0 unlocked, runs a script on
// it and returns the state lines printed. Tests set or clear SDL's environment variables before
// calling Run, as the audio driver is chosen through them. Audio then cuts a state down to its
// sound part, which is matched as text, so the order of the fields counts as well as their values.
class SoundScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("park-sound-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        testing_support::SavedGame(dir_ / "data").GuideDone().Edit([](UI::GameData&, UI::DataStorage&) {
            UI::LandMod::Ins()->Find(0)->Unlock();
        });
    }
    // The variables belong to the test process, so left set they would carry over into the next
    // test run there.
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove_all(dir_);
    }
    std::vector<std::string> Run(const std::string& script) {
        const auto run = testing_support::RunParkScript(dir_, dir_ / "data", script);
        // A logged error fails the test but does not stop it, so the states still come back for
        // the caller's checks.
        EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
        return testing_support::StateLines(run.out);
    }
    static std::string Audio(const std::string& state) {
        // The cut runs from the "audio" key to the end of the line. Without that key the result is
        // empty, and the searches for expected text fail.
        const size_t at = state.find("\"audio\":");
        return at == std::string::npos ? std::string() : state.substr(at);
    }
    std::filesystem::path dir_;
};

constexpr const char* kStart = "wait 3\ntap LoadingPanel/StartBtn\nwait 5\n";

TEST_F(SoundScript, TheMusicPlaysOnTheDiskDriverAndTheSettingsTurnItOff) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", (dir_ / "mix.raw").c_str(), 1);
    const auto states = Run(std::string(kStart) +
                            "state\n"
                            "tap MainBoard/LeftBtns/SettingBtn\nwait 1\n"
                            "tap SettingDialog/MusicItem\nwait 1\n"
                            "state\nquit\n");
    // A fatal check, because the lines below index both states.
    ASSERT_EQ(states.size(), 2u);
    const std::string before = Audio(states[0]), after = Audio(states[1]);
    EXPECT_NE(before.find("\"device\":true,\"driver\":\"disk\""), std::string::npos) << before;
    EXPECT_TRUE(std::regex_search(before, std::regex(R"("music":\{"volume":1(\.0)?,"clip":"Music/BgMusic","playing":true,"paused":false,"sounding":true)")))
        << before;
    // The comma after the number makes this an exact zero: 0 and 0.0 match, 0.5 does not. The sfx
    // check below shows that the tap left the other volume alone.
    EXPECT_TRUE(std::regex_search(after, std::regex(R"("music":\{"volume":0(\.0)?,)"))) << after;
    EXPECT_TRUE(std::regex_search(after, std::regex(R"("sfx":\{"volume":1(\.0)?,)"))) << after;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "mix.raw"));
}

TEST_F(SoundScript, WithoutADriverChosenAScriptOpensNoDevice) {
    ::unsetenv("SDL_AUDIODRIVER");
    // The variable is cleared first because the shell that started the tests may have set it.
    const auto states = Run(std::string(kStart) + "state\nquit\n");
    ASSERT_EQ(states.size(), 1u);
    const std::string audio = Audio(states[0]);
    EXPECT_NE(audio.find("\"device\":false,\"driver\":\"\""), std::string::npos) << audio;
    // The state is there all the same: the music plays as far as the game knows.
    EXPECT_NE(audio.find("\"clip\":\"Music/BgMusic\",\"playing\":true"), std::string::npos) << audio;
    // "playing" is what the game asked for and "sounding" is whether it is heard, so without a
    // device they differ.
    EXPECT_NE(audio.find("\"sounding\":false"), std::string::npos) << audio;
}

}  // namespace
