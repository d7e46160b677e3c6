/*
 * Creates the manager, then replaces its clip list in table order, so a clip's index matches its
 * music type.
 */
#include "game/boot/GameAudio.h"

#include "engine/audio/AudioClip.h"

namespace Game {

UI::AudioManager* GameAudio::Create(engine::Transform* root) {
    UI::AudioManager* manager = UI::AudioManager::Create(root);
    manager->audioClips.clear();
    for (const char* path : kMusicClips) manager->audioClips.push_back(engine::AudioClip::Load(path));
    return manager;
}

}  // namespace Game
