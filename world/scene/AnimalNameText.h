#pragma once
// Scales an animal's name label with the camera's zoom: 50 / field of view, up to 1.2; nearer than
// that the label keeps the scale it had.
#include "engine/core/Behaviour.h"

class AnimalNameText : public engine::Behaviour {
public:
    static constexpr float kMaxScale = 1.2f;

    // The field of view last seen.
    float _fieldOfView = 0;

    // After the frame's updates, so the zoom of this frame counts.
    void LateUpdate() override;
};
