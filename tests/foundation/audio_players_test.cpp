// Audio players and their volumes in the plain preference store; audio sources as engine state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "foundation/ui/AudioManager.h"
#include "foundation/ui/AudioPlayer.h"
#include "foundation/ui/AutoAudioBtn.h"
#include "foundation/ui/PlaySfxOnEnable.h"

using namespace engine;
using UI::AudioManager;
using UI::MusicType;

namespace {

// These tests open no sound device: they read the state of the sources and let simulated time
// pass. The clips here have a name and at most a length, with no file behind them.
class Audio : public testing::Test {
protected:
    void SetUp() override {
        // Static, so it counts on from test to test. With the process id it gives each test a new
        // folder, and no preferences carry over from an earlier one.
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("audio_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
        PlayerPrefs::Open(dir_ / "prefs.sqlite");
        Application::Reset();
        AudioClip::ClearAll();
        for (const char* path : {"Audio/click", "Audio/coin", "Audio/splash"}) {
            AudioClip::Register(path, std::make_shared<AudioClip>(path, 0.5f));
        }
    }
    void TearDown() override {
        Application::Reset();
        AudioClip::ClearAll();
        // The store is closed before its folder is removed, as the database file lies in it.
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    AudioManager* MakeManager() {
        AudioManager* manager = AudioManager::Create();
        // Made without a length, which the engine takes as unknown. The order gives the indexes
        // that MusicType selects: "bg" 0, "game" 1, "autumn" 2.
        for (const char* name : {"bg", "game", "autumn"}) manager->audioClips.push_back(std::make_shared<AudioClip>(name));
        return manager;
    }
    std::filesystem::path dir_;
};

TEST_F(Audio, MusicSwitchesClipsEffectsLayerOnTop) {
    AudioManager* manager = MakeManager();
    manager->PlayBgMusic();
    manager->PlayBgMusic(MusicType::GameMusic);
    AudioSource* music = manager->musicPlayer->Source();
    ASSERT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip()->name(), "game");
    // The history shows that "bg" really started before "game" took over, which the current clip
    // alone would not tell.
    EXPECT_EQ(music->history(), (std::vector<std::string>{"bg", "game"}));

    manager->sfxPlayer->Play("Audio/click");
    manager->sfxPlayer->Play("Audio/coin");
    manager->sfxPlayer->Play("Audio/none");  // no such clip: nothing
    EXPECT_EQ(manager->sfxPlayer->Source()->oneShots().size(), 2u);
    // 0.6 s of simulated time is past the 0.5 s of both effects.
    Application::RunSeconds(0.6);
    EXPECT_TRUE(manager->sfxPlayer->Source()->oneShots().empty()) << "one-shots end with their clip";
    EXPECT_TRUE(music->isPlaying()) << "music of unknown length loops on";

    manager->PauseMusic();
    EXPECT_FALSE(music->isPlaying());
    manager->UnPauseMusic();
    EXPECT_TRUE(music->isPlaying());

    // The manager has three clips, so a type beyond them has nothing to play. This and the
    // negative value below cover both ends of the range, and both throw instead of staying silent.
    EXPECT_THROW(manager->PlayBgMusic(MusicType::Night), std::out_of_range);
    EXPECT_THROW(manager->PlaySound(static_cast<MusicType>(-1)), std::out_of_range);
}

TEST_F(Audio, VolumeRules) {
    struct Case {
        const char* what;
        float stored;  // < 0: nothing stored
        float defaultVol;
        bool toggle;  // SetEnable(false) then SetEnable(true)
        float vol;
        bool plays;
    };
    const Case cases[] = {
        {"nothing stored", -1, 1.0f, false, 1.0f, true},
        {"stored volume", 0.3f, 1.0f, false, 0.3f, true},
        {"stored zero plays nothing", 0.0f, 1.0f, false, 0.0f, false},
        {"on again is the default, not the earlier volume", 0.3f, 0.8f, true, 0.8f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteAll();
        // A negative number in the table means that the key stays absent, which is different from
        // a stored 0: absent gives the default volume, 0 gives silence.
        if (c.stored >= 0) PlayerPrefs::SetFloat("Vol", c.stored);
        GameObject* go = GameObject::Create("player");
        // The object stays inactive until the source and the default volume are in place, so that
        // the player does not start up with settings half made.
        go->SetActive(false);
        auto* source = go->AddComponent<AudioSource>();
        source->SetLoop(true);
        auto* player = go->AddComponent<UI::AudioPlayer>();
        player->defaultVol = c.defaultVol;
        go->SetActive(true);
        if (c.toggle) {
            player->SetEnable(false);
            EXPECT_EQ(player->Vol(), 0.0f);
            // In the toggle case 0.3 was stored, switching off made it 0, and switching on gives
            // the default 0.8: the 0.3 is not remembered.
            player->SetEnable(true);
        }
        EXPECT_FLOAT_EQ(player->Vol(), c.vol);
        // The player's volume has to arrive at the source as well, since that is what sounds.
        EXPECT_FLOAT_EQ(source->volume(), c.vol);
        player->Play(std::make_shared<AudioClip>("bg"));
        EXPECT_EQ(source->isPlaying(), c.plays);
        if (c.toggle) {
            // The fallback of -1 is no possible volume, so a missing key cannot pass for a stored
            // one.
            EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Vol", -1), c.vol);
        }
        // Removed at once, so that the next case starts without this player.
        Object::DestroyImmediate(go);
    }
}

TEST_F(Audio, MutingMusicLeavesEffectsOnAcrossARestart) {
    MakeManager()->musicPlayer->SetEnable(false);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Stands in for the restart: the objects go while the preference store keeps its values, and
    // the new manager has to take its volumes from there.
    Application::Reset();
    AudioManager* manager = MakeManager();
    EXPECT_EQ(manager->musicPlayer->Vol(), 0.0f);
    // The three players keep their volumes apart. With one shared key, muting the music would
    // bring these to 0 too.
    EXPECT_EQ(manager->sfxPlayer->Vol(), 1.0f);
    EXPECT_EQ(manager->gameSoundPlayer->Vol(), 1.0f);
    manager->PlayBgMusic();
    manager->sfxPlayer->Play("Audio/click");
    EXPECT_FALSE(manager->musicPlayer->Source()->isPlaying());
    EXPECT_EQ(manager->sfxPlayer->Source()->oneShots().size(), 1u);
}

TEST_F(Audio, ClickAndEnableEffectsNeedTheManager) {
    GameObject* button = GameObject::Create("button");
    auto* click = button->AddComponent<UI::AutoAudioBtn>();
    PointerEventData tap;
    // This must come before a manager is made. The same component then works below without being
    // set up again, so it looks for the manager at the click.
    EXPECT_THROW(click->OnPointerClick(tap), std::logic_error);

    AudioManager* manager = MakeManager();
    click->OnPointerClick(tap);
    GameObject* panel = GameObject::Create("panel");
    // Inactive while the component is added, so the clip is named before the first enabling plays
    // it.
    panel->SetActive(false);
    panel->AddComponent<UI::PlaySfxOnEnable>()->clip = "Audio/splash";
    panel->SetActive(true);
    panel->SetActive(false);
    // Enabled a second time, the panel plays its effect again, hence two splashes in the history.
    panel->SetActive(true);
    EXPECT_EQ(manager->sfxPlayer->Source()->history(),
              (std::vector<std::string>{"Audio/click", "Audio/splash", "Audio/splash"}));
}

TEST_F(Audio, SourceEndsANonLoopingClipOfKnownLength) {
    GameObject* go = GameObject::Create("source");
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Load("Audio/coin"));  // 0.5 s
    source->Play();
    source->SetVolume(3.0f);
    // Volumes above full scale are held at 1.
    EXPECT_EQ(source->volume(), 1.0f);
    Application::RunSeconds(0.4);
    EXPECT_TRUE(source->isPlaying());
    // Together with the 0.4 s before, 0.6 s have passed: more than the clip's 0.5 s, so the source
    // stops by itself.
    Application::RunSeconds(0.2);
    EXPECT_FALSE(source->isPlaying());
    // No clip is registered under this path, and the answer is a null clip and not an exception.
    EXPECT_EQ(AudioClip::Load("../outside"), nullptr);
}

}  // namespace
