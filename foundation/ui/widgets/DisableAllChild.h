#pragma once
// Switches every direct child of its object off (DoTask) or on (ReverseTask).
#include "engine/core/Behaviour.h"

class DisableAllChild : public engine::Behaviour {
public:
    void DoTask() { SetChildren(false); }
    void ReverseTask() { SetChildren(true); }

private:
    void SetChildren(bool active);
};
