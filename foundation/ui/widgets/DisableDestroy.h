#pragma once
// Destroys its object when the object is disabled.
#include "engine/core/Behaviour.h"

namespace UI {

class DisableDestroy : public engine::Behaviour {
public:
    void OnDisable() override;
};

}  // namespace UI
