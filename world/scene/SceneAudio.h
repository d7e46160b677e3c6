#pragma once
// The park scene's music and sounds through the audio manager: a type the manager has no clip for
// yet is skipped with a warning, never an error in the frame.
#include <string>

#include "engine/services/Log.h"
#include "foundation/ui/AudioManager.h"

namespace UI {

inline void PlaySceneAudio(MusicType type, bool asMusic) {
    AudioManager* audio = AudioManager::Ins();
    if (!audio) return;
    const auto index = static_cast<size_t>(type);
    if (index >= audio->audioClips.size() || !audio->audioClips[index]) {
        engine::Log::Warning("no clip for " + std::string(asMusic ? "music " : "sound ") + std::to_string(index));
        return;
    }
    if (asMusic) audio->PlayBgMusic(type);
    else audio->PlaySound(type);
}

}  // namespace UI
