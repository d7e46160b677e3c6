#pragma once
// List-adapter sample: when it starts, `count` random opaque colours go to the list on its object.
#include "engine/core/Behaviour.h"

class MyController : public engine::Behaviour {
public:
    int count = 151;
    void Start() override;
    void Serialize(engine::Fields& f) override;
};
