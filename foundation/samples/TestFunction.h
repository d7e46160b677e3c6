#pragma once
// A developer action for the handbook: ten random collections at once. The handbook's store is reached
// through a hook the game sets when it starts.
#include <functional>

#include "engine/core/Behaviour.h"

class TestFunction : public engine::Behaviour {
public:
    // Adds one random handbook collection and shows its name; set by the game's composition.
    static inline std::function<void()> AddTujianTimesRandom;

    void TujianAddRandom();
};
