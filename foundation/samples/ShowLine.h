#pragma once
// A placeholder component: its start and per-frame steps do nothing.
#include "engine/core/Behaviour.h"

class ShowLine : public engine::Behaviour {
public:
    void Start() override {}
};
