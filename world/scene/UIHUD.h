#pragma once
// The overlay over the park: every widget that follows something in the world (the unlock button,
// the land progress bars) is created under its object and placed through the camera's projection.
#include "foundation/modules/Singleton.h"

class UIHUD : public Singleton<UIHUD> {
public:
    // Show or hide every animal name label; the park has no labels until it has animals.
    void EnableAnimalName() {}
    void DisableAnimalName() {}
};
