/*
 * Turns an animal toward the main camera: FaceRotation computes the target and the Turn routine
 * slerps toward it frame by frame.
 */
#include "world/animals/AnimalFaceCamera.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/world/Camera.h"

ENGINE_REGISTER_COMPONENT(UI::AnimalFaceCamera, "AnimalFaceCamera");

namespace UI {

void AnimalFaceCamera::Start() {
    if (engine::Camera* camera = engine::Camera::main()) _mainCamera = camera->gameObject();
}

engine::Quaternion AnimalFaceCamera::FaceRotation(const engine::Quaternion& cameraRotation) {
    engine::Vector3 back = cameraRotation * engine::Vector3::back;
    engine::Vector3 up = cameraRotation * engine::Vector3::up;
    engine::Quaternion q = engine::Quaternion::LookRotation(back, up);
    // Only the turn about the vertical axis: drop the tilt and roll parts.
    q.x = 0;
    q.z = 0;
    // Zeroing x and z shortens the quaternion, so it is normalized: a camera pitched 30 degrees
    // gives y near 0.97 and z near 0.26 in size, which becomes y = 1, a half turn.
    return engine::Quaternion::Normalize(q);
}

void AnimalFaceCamera::LetAnimalFaceCamera() {
    if (!_mainCamera) Start();
    if (!_mainCamera) return;
    // Two turns at once would both write the rotation.
    StopRoutine("FaceCamera");
    StartRoutine(Turn(FaceRotation(_mainCamera->transform()->rotation())), "FaceCamera");
}

engine::Routine AnimalFaceCamera::Turn(engine::Quaternion target) {
    float elapsed = 0;
    while (elapsed < kTurnSeconds) {
        // The share applies to what is left of the turn, not to the whole: at 0.6 s it is half the
        // remainder.
        transform()->SetRotation(engine::Quaternion::Slerp(transform()->rotation(), target, elapsed / kTurnSeconds));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

}  // namespace UI
