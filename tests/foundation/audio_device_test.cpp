// The audio players on the real mixer: SDL's disk driver writes what is mixed into a file, and the
// file holds sound where the players should sound and silence where they should not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/ui/AudioManager.h"
#include "foundation/ui/AudioPlayer.h"
#include "support/DiskAudio.h"

using namespace engine;
using UI::AudioManager;
using UI::MusicType;

namespace {

// A sine of constant amplitude (full scale 1) as a mono 16-bit WAV file.
void WriteTone(const std::filesystem::path& file, double hz, double amplitude, double seconds) {
    const uint32_t frames = static_cast<uint32_t>(seconds * AudioDevice::kRate);
    std::ofstream out(file, std::ios::binary);
    // WAV numbers are little-endian. Writing them byte by byte, lowest first, gives the same file
    // whatever the byte order of the machine.
    auto u32 = [&](uint32_t v) { out.put(char(v)).put(char(v >> 8)).put(char(v >> 16)).put(char(v >> 24)); };
    auto u16 = [&](uint16_t v) { out.put(char(v)).put(char(v >> 8)); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data chunk's header, 36 in all, and then two bytes a frame.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    // The format chunk in order: its length of 16, PCM, one channel, frames a second, bytes a
    // second, bytes a frame and bits a sample. With mono 16-bit sound a frame is 2 bytes, hence
    // the doubled rate. These must change together if the sample format does.
    u32(16), u16(1), u16(1), u32(AudioDevice::kRate), u32(AudioDevice::kRate * 2), u16(2), u16(16);
    out.write("data", 4);
    u32(frames * 2);
    // A sample runs from -32767 to 32767 times the amplitude, so 0.20 peaks near 6553. The value
    // goes through int16_t first so that negative samples keep their two's complement bits when
    // written as unsigned.
    for (uint32_t i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(
            std::lround(32767 * amplitude * std::sin(2 * M_PI * hz * i / AudioDevice::kRate)))));
}

// Gives each test a folder of its own for the preferences, the tones and the mixed output, and a
// device that writes to that folder. The tests measure peaks in real time, so they wait for as
// long as they listen.
class MixedAudio : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side apart. Tests within one process
        // share the name, which is why the folder is emptied before use.
        dir_ = std::filesystem::temp_directory_path() / ("audio_mix_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        PlayerPrefs::Open(dir_ / "prefs.sqlite");
        Application::Reset();
        AudioClip::ClearAll();
        // Music clips of their own levels, so the file tells which sounds; effects of a second.
        Tone("bg", 0.20, 4.0);
        Tone("game", 0.30, 4.0);
        Tone("Audio/click", 0.15, 1.0);
        audio_ = std::make_unique<testing_support::DiskAudio>(dir_ / "mix.raw");
        // A fatal failure here makes googletest skip the test's body, so no test measures silence
        // from a device that did not open.
        ASSERT_TRUE(audio_->open());
    }
    void TearDown() override {
        // The order matters: the objects that play go first, then the device, then the clips, and
        // the folder last, once the preference store and the mix have let go of their files.
        Application::Reset();
        audio_.reset();
        AudioClip::ClearAll();
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    void Tone(const std::string& path, double amplitude, double seconds) {
        // Files are numbered and not named after the clip, since a path like Audio/click would
        // need a subfolder.
        const auto file = dir_ / (std::to_string(clips_++) + ".wav");
        // Ten cycles a mix of the device: voices started a mix apart still add up in phase.
        WriteTone(file, AudioDevice::kRate * 10.0 / 1024, amplitude, seconds);
        AudioClip::Register(path, std::make_shared<AudioClip>(path, file));
    }
    AudioManager* MakeManager() {
        AudioManager* manager = AudioManager::Create();
        // The position in this list is what a MusicType selects: "bg" is 0, the default, and
        // "game" is 1.
        manager->audioClips = {AudioClip::Load("bg"), AudioClip::Load("game")};
        return manager;
    }
    double PeakOver(double seconds) { return audio_->PeakOver(seconds); }

    std::filesystem::path dir_;
    std::unique_ptr<testing_support::DiskAudio> audio_;
    int clips_ = 0;
};

// The players' rules, heard: each case sets the players up and names the level the mix then holds.
TEST_F(MixedAudio, WhatThePlayersDoIsWhatTheDeviceMixes) {
    struct Case {
        const char* name;
        std::function<void(AudioManager&)> act;
        double level;  // the mix's peak, full scale 1
    };
    const Case cases[] = {
        {"music at a stored volume of 0 never starts",
         [](AudioManager& m) {
             m.musicPlayer->SetEnable(false);
             m.PlayBgMusic();
         },
         0.0},
        {"an effect at a stored volume of 0 never starts",
         [](AudioManager& m) {
             m.sfxPlayer->SetEnable(false);
             m.sfxPlayer->Play("Audio/click");
         },
         0.0},
        {"off then on plays at the default volume",
         [](AudioManager& m) {
             // The default volume scales the clip's own level: 0.5 x 0.20 gives 0.10.
             m.musicPlayer->defaultVol = 0.5f;
             m.musicPlayer->SetEnable(false);
             m.musicPlayer->SetEnable(true);
             m.PlayBgMusic();
         },
         0.10},
        {"a second music replaces the first at once",
         [](AudioManager& m) {
             m.PlayBgMusic();
             // Only "game" may be left at 0.30. With both sounding, the peak would come near 0.50.
             m.PlayBgMusic(MusicType::GameMusic);
         },
         0.30},
        {"two effects in a row both sound",
         [](AudioManager& m) {
             m.sfxPlayer->Play("Audio/click");
             // Two clicks of 0.15 add up to 0.30; if the second cut off the first, the peak would
             // stay at 0.15.
             m.sfxPlayer->Play("Audio/click");
         },
         0.30},
        {"paused music is silent",
         [](AudioManager& m) {
             m.PlayBgMusic();
             m.PauseMusic();
         },
         0.0},
        {"switched off while it plays, the music falls silent",
         [](AudioManager& m) {
             m.PlayBgMusic();
             // Unlike the first case the music is already running, so the change has to reach a
             // voice that the mixer is playing.
             m.musicPlayer->SetEnable(false);
         },
         0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::Reset();
        // SetEnable writes to the preferences, so without this a case that switched the music off
        // would mute the ones after it. The device stays open across the cases.
        PlayerPrefs::DeleteAll();
        AudioManager* manager = MakeManager();
        c.act(*manager);
        // The tolerance of 0.02 is well below the gaps between the levels in use, so a wrong mix
        // cannot pass for the right one.
        EXPECT_NEAR(PeakOver(0.25), c.level, 0.02);
    }
}

TEST_F(MixedAudio, PausedMusicGoesOnAndASourceFallsSilentWithItsObject) {
    AudioManager* manager = MakeManager();
    manager->PlayBgMusic();
    EXPECT_NEAR(PeakOver(0.2), 0.20, 0.02);
    manager->PauseMusic();
    EXPECT_NEAR(PeakOver(0.2), 0.0, 0.02);
    manager->UnPauseMusic();
    EXPECT_NEAR(PeakOver(0.2), 0.20, 0.02);
    EXPECT_TRUE(AudioDevice::Sounding(manager->musicPlayer->Source()->voice()));
    Application::Reset();  // the manager's object is gone
    EXPECT_NEAR(PeakOver(0.2), 0.0, 0.02);
}

TEST_F(MixedAudio, AShortLoopRepeatsAndAOneShotEnds) {
    Tone("short", 0.25, 0.1);
    AudioManager* manager = MakeManager();
    manager->audioClips.push_back(AudioClip::Load("short"));
    manager->PlayBgMusic(MusicType::Autumn);  // index 2: the short clip, looping on the music player
    EXPECT_NEAR(PeakOver(0.3), 0.25, 0.02);
    // The loop has to stop first: it plays the same clip, and its 0.25 would hide whether the
    // one-shot has ended.
    manager->musicPlayer->Stop();
    manager->sfxPlayer->Play("short");
    // A real sleep, as the device mixes on its own clock and not by the engine's frames. 150 ms
    // leaves 50 ms to spare after a clip of 100 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_NEAR(PeakOver(0.2), 0.0, 0.02);
}

TEST_F(MixedAudio, AFileTheMixerCannotReadPlaysNothingAndIsSaidOnce) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // clip refers to it.
    std::ofstream(dir_ / "broken.wav") << "RIFF not really";
    AudioClip::Register("broken", std::make_shared<AudioClip>("broken", dir_ / "broken.wav"));
    LogCapture log;
    AudioManager* manager = MakeManager();
    manager->sfxPlayer->Play("broken");
    manager->sfxPlayer->Play("broken");
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot read the clip"), 1u);
    EXPECT_FALSE(manager->sfxPlayer->Source()->oneShots().empty());  // the state still has it
    EXPECT_NEAR(PeakOver(0.2), 0.0, 0.02);
}

// Uses no fixture, since the point is a device that is not open; it therefore resets the
// application itself before and after.
TEST(AudioDeviceClosed, TheDummyDriverIsSilenceAndSourcesKeepTheirState) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    EXPECT_FALSE(AudioDevice::Open());
    // The second call checks that a failed open can be repeated and adds no second warning.
    EXPECT_FALSE(AudioDevice::Open());
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(log.Count(LogLevel::Warning, "no sound device"), 1u);
    EXPECT_FALSE(AudioDevice::IsOpen());
    EXPECT_EQ(AudioDevice::Driver(), "");
    Application::Reset();
    auto* source = GameObject::Create("source")->AddComponent<AudioSource>();
    source->SetClip(std::make_shared<AudioClip>("tone", 1.0f));
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // The source counts as playing without a voice in the mixer, so code that asks for its state
    // works the same on a machine without sound.
    EXPECT_FALSE(source->voice());
    Application::Reset();
}

}  // namespace
