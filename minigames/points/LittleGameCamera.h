#pragma once
// The mini-games' second camera: whenever it is switched on it stands where the main camera stands.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace UI {

class LittleGameCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> MainCamera;

    void OnEnable() override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
