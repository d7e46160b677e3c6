#pragma once
// The world camera's controller: the scripted moves the boards ask for and the projection that puts
// world-following widgets where the camera sees their target.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/world/Camera.h"
#include "foundation/modules/Singleton.h"

class CameraController : public Singleton<CameraController> {
public:
    // The field of view the camera rests at.
    static constexpr float kDefaultFieldOfView = 60.0f;

    // While true the camera ignores the player's drags and pinches.
    bool cameraLocked = false;

    // The main camera's field of view in degrees; the resting one without a camera.
    static float FieldOfView();
    // The point of the UI layer (device units, from the bottom-left corner) that lies on screen where
    // the main camera sees the target; the target's own place without a camera.
    static engine::Vector3 ToUIPosition(const engine::Transform* target);
    static engine::Vector3 ToUIPosition(const engine::Vector3& world);

    // Locks the camera and for 1.2 s moves its field of view 5% of the way to 60 degrees each frame.
    void OutCamera();
    // Stops a running scripted move.
    void StopMoveCamera();

private:
    engine::Routine OutCameraRoutine();
};
