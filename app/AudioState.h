#pragma once
// What `state` shows of the sound.
#include <string>

namespace app {

// ",\"audio\":{...}": whether the sound device is open (and its driver), and, once the audio manager
// exists, each player's volume, the music player's clip and whether it plays or is paused.
std::string AudioStateJson();

}  // namespace app
