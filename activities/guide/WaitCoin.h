#pragma once
// The coin-waiting step: ends its step once the player holds the coins it waits for.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace UI::Guide {

class WaitCoin : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Routine Poll();
};

}  // namespace UI::Guide
