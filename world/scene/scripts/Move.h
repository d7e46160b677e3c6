#pragma once
// The keyboard mover of the test scenes: D steps its goal one spacing to -x, A one to +x, and the
// object moves toward its goal at a steady speed.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace Scripts {

class Move : public engine::Behaviour {
public:
    float speed = 1.5f;
    float spacing = 1.0f;
    // The goal; the object's place when it is made.
    engine::Vector3 pos;

    void Awake() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace Scripts
