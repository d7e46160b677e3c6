#pragma once
// The machine's sound device, through SDL's mixer: every sound file plays as a voice on a channel of
// its own, so effects in a row overlap and a looping clip repeats without a gap. While the device is
// closed (or could not be opened) nothing sounds and audio sources are state only.
#include <cstdint>
#include <string>

namespace engine {

class AudioClip;

// One playing sound; a stale voice (ended, or its channel since given to another) is left alone by
// every operation.
struct AudioVoice {
    int channel = -1;
    uint64_t serial = 0;
    explicit operator bool() const { return channel >= 0; }
};

class AudioDevice {
public:
    static constexpr int kRate = 44100;

    // Opens the device of SDL's audio driver (the environment's SDL_AUDIODRIVER, else the first that
    // works). Without one, or with the "dummy" driver, it stays closed and says so once in the log.
    static bool Open();
    // Stops every voice and frees the decoded clips.
    static void Close();
    static bool IsOpen();
    // The driver's name while open ("pulseaudio", "alsa", "disk", ...), else empty.
    static std::string Driver();

    // Plays `clip` once, or for ever with `loop`, at `volume` (0 to 1). An empty voice when the
    // device is closed, the clip has no file, its file cannot be decoded (said once a file) or no
    // channel is free.
    static AudioVoice Play(const AudioClip& clip, bool loop, float volume);
    static void SetVolume(const AudioVoice& voice, float volume);
    static void Pause(const AudioVoice& voice);
    static void Resume(const AudioVoice& voice);
    static void Halt(const AudioVoice& voice);
    // Whether the voice still plays (paused counts).
    static bool Sounding(const AudioVoice& voice);
};

}  // namespace engine
