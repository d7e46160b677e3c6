/*
 * Plays clips through the audio source on its own object, at a volume kept in the preferences.
 * Awake must run first: it fetches the source and loads the stored volume into _vol, which Play
 * checks before starting a clip. Volume changes pass through SetVol, which updates the cached
 * value, the source and the store together.
 */
#include "foundation/ui/AudioPlayer.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/PlayerPrefs.h"

namespace UI {

void AudioPlayer::Awake() {
    _source = GetComponent<engine::AudioSource>();
    _vol = engine::PlayerPrefs::GetFloat(saveKey, defaultVol);
    if (auto* source = _source.get()) source->SetVolume(_vol);
}

void AudioPlayer::SetVol(float vol) {
    _vol = vol;
    if (auto* source = _source.get()) source->SetVolume(vol);
    engine::PlayerPrefs::SetFloat(saveKey, vol);
}

void AudioPlayer::SetEnable(bool on) { SetVol(on ? defaultVol : 0.0f); }

void AudioPlayer::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    // A clip asked for while the volume is 0 is dropped, not queued; after switching on again, the
    // caller has to ask for it once more.
    if (!clip || _vol <= 0.0f) return;
    engine::AudioSource& source = *_source;
    if (source.loop()) {
        source.Stop();
        source.SetClip(clip);
        source.Play();
    } else {
        source.PlayOneShot(clip);
    }
}

void AudioPlayer::Play(std::string_view clipPath) { Play(engine::AudioClip::Load(clipPath)); }

void AudioPlayer::Stop() { _source->Stop(); }

void AudioPlayer::Serialize(engine::Fields& f) {
    f("saveKey", saveKey);
    f("defaultVol", defaultVol);
}

}  // namespace UI

ENGINE_REGISTER_COMPONENT(UI::AudioPlayer, "AudioPlayer");
