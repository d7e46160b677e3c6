// The game's sound in a booted game, heard through SDL's disk driver. The settings' music and sound
// rows: off stores a volume of 0 in the plain preference store and silences the mix, on brings the
// sound back, and a restart keeps the choice. The buttons click; the season picks the music and the
// weather sounds over it. A rewarded video pauses the music while it plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/UIScript.h"
#include "foundation/ui/AudioManager.h"
#include "foundation/ui/AudioPlayer.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "support/DiskAudio.h"
#include "world/scene/PlayClock.h"
#include "world/scene/WeatherController.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"

namespace {

using engine::PlayerPrefs;
using UI::AudioManager;

class SettingsSound : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        audio_ = std::make_unique<testing_support::DiskAudio>(dataDir() / "mix.raw");
        ASSERT_TRUE(audio_->open());
        testing_support::SavedGame(dataDir()).GuideDone().Edit([](UI::GameData&, UI::DataStorage&) {
            UI::LandMod::Ins()->Find(0)->Unlock();
        });
    }
    void TearDown() override {
        ResetProcess();
        audio_.reset();
        GameTest::TearDown();
    }
    void OpenSettings() {
        ASSERT_TRUE(engine::UIScript::Tap("MainBoard/LeftBtns/SettingBtn").clicked);
        Frames(2);
        ASSERT_NE(engine::UIScript::FindNode("SettingDialog"), nullptr);
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* node = engine::UIScript::FindNode(path);
        return node && node->activeInHierarchy();
    }
    static engine::AudioSource& Music() { return *AudioManager::Ins()->musicPlayer->Source(); }
    double Peak() const { return audio_->PeakOver(0.25); }

    std::unique_ptr<testing_support::DiskAudio> audio_;
};

TEST_F(SettingsSound, MusicOffIsSilentAndStoredOnBringsItBackAndARestartKeepsIt) {
    BootToBoard();
    ASSERT_NE(AudioManager::Ins(), nullptr);
    ASSERT_TRUE(Music().isPlaying());
    ASSERT_NE(Music().clip(), nullptr);
    EXPECT_EQ(Music().clip()->name(), "Music/BgMusic");
    EXPECT_GT(Peak(), 0.02) << "the park's music does not sound";

    OpenSettings();
    EXPECT_TRUE(Shown("SettingDialog/MusicItem/On"));
    ASSERT_TRUE(engine::UIScript::Tap("SettingDialog/MusicItem").clicked);
    EXPECT_TRUE(Shown("SettingDialog/MusicItem/Off"));
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVol", -1), 0.0f);
    EXPECT_EQ(Peak(), 0.0);
    ASSERT_TRUE(engine::UIScript::Tap("SettingDialog/MusicItem").clicked);
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVol", -1), 1.0f);
    EXPECT_GT(Peak(), 0.02);

    // Off again, and the game saved as it is when it closes: the next start plays no music, and
    // switching it on starts the park's music.
    ASSERT_TRUE(engine::UIScript::Tap("SettingDialog/MusicItem").clicked);
    ASSERT_TRUE(PlayerPrefs::Save());
    ResetProcess();
    ASSERT_TRUE(PlayerPrefs::Close());
    BootToBoard();
    EXPECT_EQ(AudioManager::Ins()->musicPlayer->Vol(), 0.0f);
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_EQ(Peak(), 0.0);
    OpenSettings();
    EXPECT_TRUE(Shown("SettingDialog/MusicItem/Off"));
    ASSERT_TRUE(engine::UIScript::Tap("SettingDialog/MusicItem").clicked);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_GT(Peak(), 0.02);
}

TEST_F(SettingsSound, TheSoundRowSwitchesBothEffectPlayersAndLeavesTheMusic) {
    BootToBoard();
    OpenSettings();
    EXPECT_TRUE(Shown("SettingDialog/SoundItem/On"));
    ASSERT_TRUE(engine::UIScript::Tap("SettingDialog/SoundItem").clicked);
    EXPECT_EQ(PlayerPrefs::GetFloat("SfxVol", -1), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("SoundVol", -1), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVol", -1), -1.0f);
    EXPECT_TRUE(Shown("SettingDialog/SoundItem/Off"));
    // The music plays on; the effects are silent: stopping the music leaves a silent mix however
    // many effects are asked for.
    Music().Stop();
    AudioManager::Ins()->sfxPlayer->Play("Audio/click");
    AudioManager::Ins()->gameSoundPlayer->Play("Sound/EarthQuack");
    EXPECT_EQ(Peak(), 0.0);
    ASSERT_TRUE(engine::UIScript::Tap("SettingDialog/SoundItem").clicked);
    AudioManager::Ins()->gameSoundPlayer->Play("Sound/EarthQuack");
    EXPECT_GT(Peak(), 0.02);
}

TEST_F(SettingsSound, TheInterfacesButtonsClickUnlessTheSoundIsOff) {
    BootToBoard();
    Music().Stop();
    EXPECT_EQ(Peak(), 0.0);
    engine::AudioSource& effects = *AudioManager::Ins()->sfxPlayer->Source();
    const auto clicks = [&] { return std::count(effects.history().begin(), effects.history().end(), "Audio/click"); };

    const auto before = clicks();  // the start button's

    // Opening the settings clicks, and the click is heard.
    const auto mark = audio_->Mark();
    OpenSettings();
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_GT(audio_->PeakSince(mark, 0.3), 0.01) << "the click does not sound";
    // The tap that turns the sound off makes no click of its own, nor does any tap after it.
    ASSERT_TRUE(engine::UIScript::Tap("SettingDialog/SoundItem").clicked);
    ASSERT_TRUE(engine::UIScript::Tap("SettingDialog/MusicItem").clicked);
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(Peak(), 0.0);
    // Sound on again: that tap clicks.
    ASSERT_TRUE(engine::UIScript::Tap("SettingDialog/SoundItem").clicked);
    EXPECT_EQ(clicks(), before + 2);
}

TEST_F(SettingsSound, TheSeasonPicksTheMusicAndTheWeatherSoundsOverIt) {
    // A park first opened a season and a minute ago: autumn.
    testing_support::SavedGame(dataDir()).GuideDone().Edit([](UI::GameData&, UI::DataStorage&) {
        PlayerPrefs::SetString(UI::PlayClock::kFirstKey, UI::PlayClock::kFirstKey);
        UI::PlayClock::SetFirstPlayTime(UI::PlayClock::Now() - UI::PlayClock::kSeasonSeconds - 60);
    });
    BootToBoard();
    ASSERT_NE(Music().clip(), nullptr);
    EXPECT_EQ(Music().clip()->name(), "Music/Autumn");
    EXPECT_TRUE(Music().isPlaying());

    // Rain: its sound plays once on the scene's sound player, the music plays on under it.
    engine::GameObject* sky = engine::GameObject::Find("CameraRig/Sky");
    ASSERT_NE(sky, nullptr);
    engine::AudioSource& scene = *AudioManager::Ins()->gameSoundPlayer->Source();
    const size_t played = scene.history().size();  // the weather the park opened with may have sounded
    sky->GetComponent<UI::WeatherChange>()->ChangeWeather(UI::Weather::RAIN);
    ASSERT_EQ(scene.history().size(), played + 1);
    EXPECT_EQ(scene.history().back(), "Music/Rain");
    EXPECT_FALSE(scene.loop());
    EXPECT_EQ(Music().clip()->name(), "Music/Autumn");
    EXPECT_TRUE(Music().isPlaying());
    Music().Stop();
    EXPECT_GT(Peak(), 0.005) << "the rain does not sound";
    sky->GetComponent<UI::WeatherChange>()->ChangeWeather(UI::Weather::SNOW1);
    EXPECT_EQ(scene.history().back(), "Music/Snow");
}

TEST_F(SettingsSound, ARewardedVideoPausesTheMusicUntilItEnds) {
    BootToBoard();
    ASSERT_TRUE(Music().isPlaying());
    engine::GameObject* asker = engine::GameObject::Create("asker");
    int paid = 0;
    UI::Utils::ShowVideo(asker, [&] { ++paid; });
    Frames(2);
    EXPECT_TRUE(Music().isPaused());
    EXPECT_EQ(Peak(), 0.0);
    Seconds(4);  // the video plays for 3 s
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(Music().isPaused());
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_GT(Peak(), 0.02);
}

}  // namespace
