#include "world/camera/CameraController.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(CameraController, "CameraController");

namespace {
constexpr const char* kMoveKey = "move";
constexpr double kOutCameraSeconds = 1.2;
}  // namespace

float CameraController::FieldOfView() {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->fieldOfView() : kDefaultFieldOfView;
}

engine::Vector3 CameraController::ToUIPosition(const engine::Transform* target) {
    return target ? ToUIPosition(target->position()) : engine::Vector3{};
}

engine::Vector3 CameraController::ToUIPosition(const engine::Vector3& world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return world;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    // The UI lays out in device units whatever the render size.
    const float sx = static_cast<float>(engine::Screen::deviceWidth()) / static_cast<float>(engine::Screen::width());
    const float sy = static_cast<float>(engine::Screen::deviceHeight()) / static_cast<float>(engine::Screen::height());
    return {screen.x * sx, screen.y * sy, 0.0f};
}

void CameraController::OutCamera() {
    if (!gameObject()->activeInHierarchy()) return;
    StopRoutine(kMoveKey);
    StartRoutine(OutCameraRoutine(), kMoveKey);
}

void CameraController::StopMoveCamera() {
    StopRoutine(kMoveKey);
    cameraLocked = false;
}

engine::Routine CameraController::OutCameraRoutine() {
    cameraLocked = true;
    double elapsed = 0;
    while (elapsed < kOutCameraSeconds) {
        if (engine::Camera* camera = engine::Camera::main()) {
            const float fov = camera->fieldOfView();
            camera->SetFieldOfView(fov + (kDefaultFieldOfView - fov) * 0.05f);
        }
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    cameraLocked = false;
}
