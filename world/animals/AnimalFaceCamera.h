#pragma once
// Turns an animal about its vertical axis until it faces the camera (for the close-up in front of
// it), over 1.2 s.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"

namespace UI {

class AnimalFaceCamera : public engine::Behaviour {
public:
    static constexpr float kTurnSeconds = 1.2f;

    engine::Ref<engine::GameObject> _mainCamera;

    // Starts the turn toward the camera (a running turn is replaced); nothing without a camera.
    void LetAnimalFaceCamera();
    // The turn's end rotation for a camera of that rotation: looking back along the camera's view,
    // about the vertical axis only.
    static engine::Quaternion FaceRotation(const engine::Quaternion& cameraRotation);

    void Start() override;

private:
    engine::Routine Turn(engine::Quaternion target);
};

}  // namespace UI
