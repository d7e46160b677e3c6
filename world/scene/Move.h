#pragma once
// Moves a decoration along its own axes at a steady velocity.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class Move : public engine::Behaviour {
public:
    // Units per second, in the object's own axes.
    engine::Vector3 speed{0.0f, 0.0f, 10.0f};

    void Update() override;
    void Serialize(engine::Fields& f) override;
};
