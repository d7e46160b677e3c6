#pragma once
// The game's two scenes, registered by name when the program starts:
//   "Loading"  the boot root: the data modules, the module manager, the timer, the root dialog stack
//              and the boot steps; it survives every later scene load.
//   "Game"     the park, from templates: the camera rig, the world overlay, the controllers with
//              the gift boxes and the sky's movers, and the map of the lands.
#include "engine/core/Scene.h"

namespace Game {

struct GameScenes {
    static constexpr const char* kLoading = "Loading";
    static constexpr const char* kGame = "Game";
    // The templates the park is made of.
    static constexpr const char* kCameraRig = "World/CameraRig";
    static constexpr const char* kOverlay = "World/UIHUD";
    static constexpr const char* kPark = "World/Park";
    static constexpr const char* kMap = "Map";
    // The map's areas, one per land.
    static constexpr int kAreaCount = 8;

    static void BuildLoading(engine::Scene& scene);
    static void BuildGame(engine::Scene& scene);
    // Registers both builders (done once at start; again is harmless).
    static void Register();
};

}  // namespace Game
