#pragma once
// Spins its object about z by `speed` degrees a second. A second speed changes sign every T seconds
// but does not turn the object: the first speed alone decides what is shown.
#include "engine/core/Behaviour.h"

class AutoRotate : public engine::Behaviour {
public:
    float speed = 2;
    float speed2 = 2;
    int T = 2;
    float t = 0;

    void OnEnable() override { t = 0; }
    void Update() override;
    void Serialize(engine::Fields& f) override;
};
