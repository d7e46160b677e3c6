#pragma once
// An audio source as state: the clip it plays, loop, volume, mute, whether it plays, and the one-shot
// effects sounding on top. Playback time runs on unscaled time; a non-looping clip of known length
// stops by itself when its length has passed, and so do one-shots. While the sound device is open
// the same sounds play on it: the clip as one voice (repeating when the source loops), each one-shot
// as a voice of its own, at the source's volume (none while muted).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        double startedAt = 0.0;  // unscaled time
        AudioVoice voice;        // on the sound device, when open
    };

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops what the source played, as the platform does.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // 0 to 1; values outside are clamped.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Starts the clip from the beginning (nothing without a clip).
    void Play();
    void Stop();
    // Pause keeps the position; UnPause goes on from it.
    void Pause();
    void UnPause();
    // Plays `clip` once on top of whatever plays; null is ignored.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // True while the clip plays (not while paused).
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    double time() const { return position_; }
    // One-shots still sounding, oldest first.
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    // Every Play and PlayOneShot so far, by clip name, oldest first; for tests and the script runner.
    const std::vector<std::string>& history() const { return history_; }

    // The voice of the clip on the sound device; empty while nothing sounds there.
    const AudioVoice& voice() const { return voice_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(Fields& f) override;

private:
    float Loudness() const { return mute_ ? 0.0f : volume_; }
    void ApplyVolume();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0.0;
    std::vector<OneShot> oneShots_;
    std::vector<std::string> history_;
    AudioVoice voice_;
};

}  // namespace engine
