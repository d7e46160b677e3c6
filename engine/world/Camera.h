#pragma once
// A perspective camera: it looks along its transform's forward axis (+z), up along its +y, with a
// vertical field of view in degrees. Screen points are in render pixels (Screen::width/height), from
// the bottom-left corner, with the distance in front of the camera as z.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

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

    // Width over height of the render size.
    float aspect() const;
    // The screen point where the camera sees `world`; z is the depth in front of the camera (negative
    // behind it, where x and y are mirrored and mean nothing on screen).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point seen at screen point (x, y) at depth z.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& f) override;

private:
    float fieldOfView_ = 60.0f;
};

}  // namespace engine
