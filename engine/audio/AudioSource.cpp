/*
 * Keeps playback state beside the device voices, so position and end of sound are known from
 * elapsed time instead of being asked of the device. Play and PlayOneShot start voices and log the
 * clip name, and Update then moves the clip position and drops one-shots whose time has passed.
 * Volume, mute and loading all lead to ApplyVolume, which pushes the combined loudness to the
 * voices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the clip already in use leaves it playing; a different one also silences the
    // one-shots, since Stop halts them too.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    AudioDevice::SetVolume(voice_, Loudness());
    for (const OneShot& shot : oneShots_) AudioDevice::SetVolume(shot.voice, Loudness() * shot.volumeScale);
}

void AudioSource::Play() {
    if (!clip_) return;
    // Halting first keeps a second Play from leaving the earlier voice sounding under the new one.
    AudioDevice::Halt(voice_);
    playing_ = true;
    paused_ = false;
    position_ = 0.0;
    history_.push_back(clip_->name());
    voice_ = AudioDevice::Play(*clip_, loop_, Loudness());
}

void AudioSource::Stop() {
    AudioDevice::Halt(voice_);
    voice_ = {};
    for (const OneShot& shot : oneShots_) AudioDevice::Halt(shot.voice);
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!playing_) return;
    paused_ = true;
    AudioDevice::Pause(voice_);
}

void AudioSource::UnPause() {
    paused_ = false;
    AudioDevice::Resume(voice_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    history_.push_back(clip->name());
    AudioVoice voice = AudioDevice::Play(*clip, false, Loudness() * volumeScale);
    // The scale is stored so that ApplyVolume can recompute the loudness later: volume 0.5 with
    // scale 0.8 gives 0.4, and raising the volume to 1 gives 0.8.
    oneShots_.push_back({std::move(clip), volumeScale, Time::unscaledTime(), voice});
}

void AudioSource::OnDestroy() {
    // A source's sounds end with it, as a removed object falls silent.
    AudioDevice::Halt(voice_);
    for (const OneShot& shot : oneShots_) AudioDevice::Halt(shot.voice);
}

void AudioSource::Awake() {
    if (playOnAwake_) Play();
}

void AudioSource::Update() {
    const double dt = Time::unscaledDeltaTime();
    if (playing_ && !paused_) {
        position_ += dt;
        const double length = clip_ ? clip_->length() : 0.0;
        // A length of 0 or less counts as unknown, so such a clip plays on until Stop.
        if (length > 0.0 && position_ >= length) {
            // Subtracting whole lengths keeps the overshoot: position 5.5 in a clip of 2 seconds
            // becomes 1.5.
            if (loop_) {
                while (position_ >= length) position_ -= length;
            } else {
                playing_ = false;
                position_ = 0.0;
                voice_ = {};
            }
        }
    }
    const double now = Time::unscaledTime();
    std::erase_if(oneShots_, [now](const OneShot& shot) {
        const double length = shot.clip->length();
        return length > 0.0 && now - shot.startedAt >= length;
    });
}

void AudioSource::Serialize(Fields& f) {
    std::string path = clip_ ? clip_->name() : std::string();
    f("clip", path);
    if (f.reading()) clip_ = path.empty() ? nullptr : AudioClip::Load(path);
    f("loop", loop_);
    f("volume", volume_);
    // Reading writes the member directly, past the clamp in SetVolume.
    if (f.reading()) volume_ = std::clamp(volume_, 0.0f, 1.0f);
    f("mute", mute_);
    if (f.reading()) ApplyVolume();
    f("playOnAwake", playOnAwake_);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::AudioSource, "AudioSource");
