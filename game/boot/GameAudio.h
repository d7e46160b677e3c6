#pragma once
// The game's music and effects: the audio manager of the boot root, with the clip of every music
// type. It lives as long as the boot root, across the park's scene loads.
#include <array>

#include "engine/core/Transform.h"
#include "foundation/ui/AudioManager.h"

namespace Game {

struct GameAudio {
    // The clip of each UI::MusicType, in its order.
    static constexpr std::array<const char*, 7> kMusicClips = {
        "Music/BgMusic", "Music/GameMusic", "Music/Autumn", "Music/Winter", "Music/Rain", "Music/Snow", "Music/Night",
    };

    // The manager with its three players under `root`; a missing clip stays an empty entry (it plays
    // nothing, as the log says).
    static UI::AudioManager* Create(engine::Transform* root);
};

}  // namespace Game
