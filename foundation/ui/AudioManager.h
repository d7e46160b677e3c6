#pragma once
// Background music, interface effects and scene sounds, through three players.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "foundation/modules/Singleton.h"
#include "foundation/ui/AudioPlayer.h"

namespace UI {

// Index into the manager's clip list.
enum class MusicType : int { BgMusic = 0, GameMusic = 1, Autumn = 2, Winter = 3, Rain = 4, Snow = 5, Night = 6 };

class AudioManager : public ::Singleton<AudioManager> {
public:
    engine::Ref<AudioPlayer> musicPlayer;      // a looping source
    engine::Ref<AudioPlayer> sfxPlayer;        // interface effects
    engine::Ref<AudioPlayer> gameSoundPlayer;  // scene sounds (weather)
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;  // by MusicType

    // The default manager of the boot scene: three players on children of its object, each with a
    // volume key of its own ("MusicVol", "SfxVol", "SoundVol") so that switching music off leaves the
    // effects on. The music source loops.
    static AudioManager* Create(engine::Transform* parent = nullptr);

    void PlayBgMusic() { PlayBgMusic(MusicType::BgMusic); }
    // Throws std::out_of_range for a type outside the clip list.
    void PlayBgMusic(MusicType musicType);
    // The music type last asked for (BgMusic before any), played or not: the music to start when
    // the music is switched back on.
    MusicType CurrentMusic() const { return _currentMusic; }
    void PauseMusic();
    void UnPauseMusic();
    void PlaySound(MusicType type);

    // The instance; throws std::logic_error while there is none.
    static AudioManager& Required();

    void Serialize(engine::Fields& f) override;

private:
    const std::shared_ptr<engine::AudioClip>& Clip(MusicType type) const;

    MusicType _currentMusic = MusicType::BgMusic;
};

}  // namespace UI
