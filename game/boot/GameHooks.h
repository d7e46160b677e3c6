#pragma once
// Connects the calls the lands make into the map, the main board and the land dialogs.
namespace Game {

struct GameHooks {
    static void Connect();
};

}  // namespace Game
