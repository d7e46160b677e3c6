#pragma once
// The main board's strip of magical animals; it fills with the magical animals.
#include "engine/core/Behaviour.h"

class MagicalAnimalShowArea : public engine::Behaviour {
public:
    // Rebuilds the strip; there is nothing to show before the magical animals exist.
    void RefreshScroller() {}
};
