#pragma once
// Where the world camera calls into the animals, the overlay and the effects. Each is a function the
// part that answers it sets when it starts; until then the call does nothing (an animal is then never
// found, so a tap falls through to a pan, and a marker sits at the animal's own place).
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

struct CameraHooks {
    // The object carrying the animal behaviour for an object the tap ray hit (the hit object itself
    // or the animal it belongs to); null when it carries none.
    static inline std::function<engine::GameObject*(engine::GameObject* hit)> FindAnimal;
    // The animal's tap reaction.
    static inline std::function<void(engine::GameObject* animal, bool isGetLove)> InteractWithPlayer;
    // The height of the animal's model, in overlay units above its projected place for the focus marker.
    static inline std::function<float(engine::GameObject* animal)> ModelHeight;
    // Turns the animal to face the camera.
    static inline std::function<void(engine::GameObject* animal)> LetAnimalFaceCamera;
    // True while the dialog choosing the next animal of a replacement is open: the close-up then
    // does not turn with the pointer.
    static inline std::function<bool()> ReplaceAnimalNextOpen;
    // The overlay's play-place signs are removed.
    static inline std::function<void()> ClearAllLeastPlayPos;
    // The outing controller marks the play place of the open board's animal.
    static inline std::function<void()> GenThreePlayPlaces;
    // The item-grow effect at a world point.
    static inline std::function<void(const engine::Vector3& point)> ShowItemGrowEffect;

    // Back to doing nothing; for tests.
    static void Reset() {
        FindAnimal = nullptr;
        InteractWithPlayer = nullptr;
        ModelHeight = nullptr;
        LetAnimalFaceCamera = nullptr;
        ReplaceAnimalNextOpen = nullptr;
        ClearAllLeastPlayPos = nullptr;
        GenThreePlayPlaces = nullptr;
        ShowItemGrowEffect = nullptr;
    }
};
