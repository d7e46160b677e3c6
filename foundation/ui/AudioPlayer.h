#pragma once
// One player of the audio manager: wraps the audio source on its object and keeps its volume in the
// plain preference store under saveKey, so the settings can switch it off and on.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace UI {

class AudioPlayer : public engine::Behaviour {
public:
    std::string saveKey = "Vol";
    // The volume when nothing is stored, and the volume of "on".
    float defaultVol = 1.0f;

    // Takes the source of its object and applies the stored volume (defaultVol when none).
    void Awake() override;

    float Vol() const { return _vol; }
    // On: defaultVol; off: 0. Written to the store (not flushed).
    void SetEnable(bool on);

    // Nothing for a missing clip or a volume of 0 or less. A looping source switches to the clip
    // (replacing what played); any other source plays it once on top.
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    // Play of the clip at a resource path; a path with no clip plays nothing.
    void Play(std::string_view clipPath);
    void Stop();
    engine::AudioSource* Source() const { return _source.get(); }

    void Serialize(engine::Fields& f) override;

private:
    void SetVol(float vol);

    float _vol = 1.0f;
    engine::Ref<engine::AudioSource> _source;
};

}  // namespace UI
