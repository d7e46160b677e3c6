#pragma once
// The game's data modules on the boot root, which carries them for the whole run: the saved-value
// store first (it loads as it is created, before any module), then the tables, the game data, the
// clock, the red points and the modules of the world, the mini-games and the activities that the
// economy calls. The root's module manager saves them. It also connects what the client and the
// game data ask of the game above them (their hooks), before any module starts.
namespace engine {
class GameObject;
}

namespace UI {

class DataRoot {
public:
    static constexpr const char* kObjectName = "DataRoot";
    // Adds the saved-value store, the module manager, the timer (when there is none) and the modules
    // to the boot root. They load on the next frame's Start, after the boot has created the client
    // (the modules subscribe to client events when they start).
    static void AddModules(engine::GameObject* root);
    // A persistent root of its own with a module manager, a scene timer and the modules; for tests
    // that need the data without the boot scene.
    static engine::GameObject* Create();
};

}  // namespace UI
