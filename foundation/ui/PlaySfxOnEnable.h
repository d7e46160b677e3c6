#pragma once
// Plays an effect each time its object becomes active.
#include <string>

#include "engine/core/Behaviour.h"

namespace UI {

class PlaySfxOnEnable : public engine::Behaviour {
public:
    std::string clip;  // resource path of the effect

    // Throws std::logic_error without an audio manager (logged by the frame loop).
    void OnEnable() override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
