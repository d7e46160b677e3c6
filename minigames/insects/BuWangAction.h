#pragma once
// The net that sweeps over a tapped tile.
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace UI {

class BuWangAction : public engine::Behaviour {
public:
    void Action(engine::Transform* tile);
};

}  // namespace UI
