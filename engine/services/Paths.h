#pragma once
// The game's two data folders.
//  - Writable data folder: the setting "data-dir", else $XDG_DATA_HOME/park, else ~/.local/share/park.
//    Created on first use.
//  - Read-only data folder: the setting "resources-dir", else the first folder named "resources"
//    found walking up from the executable's folder, else the source tree's resources/ folder.
// Both are worked out on every call, so a test that changes the settings sees the new folders.
#include <filesystem>

namespace engine {

class Paths {
public:
    // The writable data folder, created when missing (a failure to create it is logged; the path is
    // returned all the same and the writes that follow fail and log in their turn).
    static std::filesystem::path DataDir();
    // The read-only data folder. Not created; it ships with the game.
    static std::filesystem::path ResourcesDir();
};

}  // namespace engine
