#pragma once
// Keeps its object (a scene root) alive across scene loads from the moment it is created.
#include "engine/core/Behaviour.h"

namespace Game {

class DontDestroyThis : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace Game
