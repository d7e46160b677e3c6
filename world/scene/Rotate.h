#pragma once
// Turns an object about its own axes at a steady speed, on scaled time or, with `timeScale` false,
// on real time (it keeps turning while the game is frozen, as in photo mode).
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class Rotate : public engine::Behaviour {
public:
    // Degrees per second.
    engine::Vector3 eulerAngle;
    bool timeScale = true;

    void Update() override;
    void Serialize(engine::Fields& f) override;
};
