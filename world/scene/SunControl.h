#pragma once
// Turns the sun about its own axes at a steady speed.
#include "engine/core/Behaviour.h"

class SunControl : public engine::Behaviour {
public:
    // Degrees per second.
    float sunRotationSpeed_x = 0;
    float sunRotationSpeed_y = 0;

    void Update() override;
    void Serialize(engine::Fields& f) override;
};
