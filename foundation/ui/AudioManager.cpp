/*
 * Builds three audio players, for music, effects and game sounds, each on its own child object
 * with its own volume key. A MusicType serves as an index into audioClips; PlayBgMusic and
 * PlaySound look the clip up through Clip and hand it to the music or the game sound player.
 * Serialize saves and restores the players and the clip list, so the order of the clips must match
 * the enum.
 */
#include "foundation/ui/AudioManager.h"

#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace UI {

namespace {
AudioPlayer* MakePlayer(engine::Transform* parent, const char* name, const char* key, bool loop) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    // Fields first, then Awake reads the stored volume under them.
    go->SetActive(false);
    go->AddComponent<engine::AudioSource>()->SetLoop(loop);
    AudioPlayer* player = go->AddComponent<AudioPlayer>();
    player->saveKey = key;
    go->SetActive(true);
    return player;
}
}  // namespace

AudioManager* AudioManager::Create(engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("AudioManager", parent);
    AudioManager* manager = go->AddComponent<AudioManager>();
    manager->musicPlayer = MakePlayer(go->transform(), "Music", "MusicVol", true);
    manager->sfxPlayer = MakePlayer(go->transform(), "Sfx", "SfxVol", false);
    manager->gameSoundPlayer = MakePlayer(go->transform(), "GameSound", "SoundVol", false);
    return manager;
}

AudioManager& AudioManager::Required() {
    AudioManager* manager = Ins();
    if (!manager) throw std::logic_error("[AudioManager] no audio manager exists");
    return *manager;
}

const std::shared_ptr<engine::AudioClip>& AudioManager::Clip(MusicType type) const {
    const int index = static_cast<int>(type);
    // Catches negative values and an unfilled list alike; with three clips, 0 to 2 are valid.
    if (index < 0 || index >= static_cast<int>(audioClips.size())) {
        throw std::out_of_range("[AudioManager] no clip for music type " + std::to_string(index));
    }
    return audioClips[static_cast<size_t>(index)];
}

void AudioManager::PlayBgMusic(MusicType musicType) {
    // Looked up first, so a bad type throws before _currentMusic changes or the music is touched.
    const auto& clip = Clip(musicType);
    _currentMusic = musicType;
    musicPlayer->Play(clip);
}

void AudioManager::PauseMusic() {
    if (auto* source = musicPlayer->Source()) source->Pause();
}

void AudioManager::UnPauseMusic() {
    if (auto* source = musicPlayer->Source()) source->UnPause();
}

void AudioManager::PlaySound(MusicType type) { gameSoundPlayer->Play(Clip(type)); }

void AudioManager::Serialize(engine::Fields& f) {
    f("musicPlayer", musicPlayer);
    f("sfxPlayer", sfxPlayer);
    f("gameSoundPlayer", gameSoundPlayer);
    std::vector<std::string> clips;
    // A missing clip is written as an empty name, which keeps its place: "a", "", "b" loads as
    // three entries, the middle one null, and index 2 still means "b".
    for (const auto& clip : audioClips) clips.push_back(clip ? clip->name() : std::string());
    f("audioClips", clips);
    if (f.reading()) {
        audioClips.clear();
        for (const auto& path : clips) audioClips.push_back(path.empty() ? nullptr : engine::AudioClip::Load(path));
    }
}

}  // namespace UI

ENGINE_REGISTER_COMPONENT(UI::AudioManager, "AudioManager");
