#pragma once
// Drifts the clouds along their own x and z axes at a steady speed.
#include "engine/core/Behaviour.h"

class CloudsControl : public engine::Behaviour {
public:
    // Units per second.
    float cloudsMoveSpeed_x = 0;
    float cloudsMoveSpeed_z = 0;

    void Update() override;
    void Serialize(engine::Fields& f) override;
};
