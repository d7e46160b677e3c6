#pragma once
// A camera: it looks along its transform's forward axis (+z), up along its +y. In perspective it sees
// a vertical field of view in degrees; orthographic, a box whose half height is orthographicSize
// world units. Screen points are in render pixels (Screen::width/height), from the bottom-left
// corner, with the distance in front of the camera as z. The pointer's positions (Input) are in the
// screen's UI units: PointerToScreen and ScreenToPointer carry a point between the two.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {

class Camera : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera whose object is tagged "MainCamera"; null when none is.
    static Camera* main();
    // Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    float fieldOfView() const { return fieldOfView_; }
    // Kept between 1 and 179 degrees.
    void SetFieldOfView(float degrees);
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Orthographic instead of perspective; orthographicSize is half the height the camera sees, in
    // world units (a value that is not above 0 or not finite counts as 0.01).
    bool orthographic = false;
    float orthographicSize = 5.0f;

    // Width over height of the render size (Screen).
    float aspect() const;
    // The screen point where the camera sees `world`; z is the depth in front of the camera. Behind
    // it (z negative) a perspective camera mirrors x and y, as the inverse below does, so a point at
    // a negative depth still goes there and back.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point seen at screen point (x, y) at depth z; a negative z lies behind the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The ray from the near plane through screen point (x, y) (z is ignored): from the camera's
    // position outwards in perspective, along the camera's forward axis when orthographic.
    Ray ScreenPointToRay(const Vector3& screenPoint) const;

    // A pointer position (Input's UI units) as a screen point in render pixels, and back. They differ
    // when the game renders at a fraction of the screen.
    static Vector2 PointerToScreen(const Vector2& pointer);
    static Vector2 ScreenToPointer(const Vector2& screen);

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& f) override;

private:
    // Half the height and half the width the camera sees at depth 1 (perspective) or at any depth
    // (orthographic).
    Vector2 HalfExtent() const;

    float fieldOfView_ = 60.0f;
};

}  // namespace engine
