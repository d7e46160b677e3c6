#pragma once
// Rocks a badge back and forth about z by `wave_range` degrees, 1.5 s each way, for ever.
#include "engine/core/Behaviour.h"

class TopWidget : public engine::Behaviour {
public:
    float wave_range = 7;

    void Start() override;
    void Serialize(engine::Fields& f) override;
};
