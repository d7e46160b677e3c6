#include "engine/world/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace engine {
namespace {

std::vector<Camera*>& cameras() {
    static std::vector<Camera*> list;
    return list;
}

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

}  // namespace

ENGINE_REGISTER_COMPONENT(Camera, "Camera");

Camera* Camera::main() {
    for (Camera* camera : cameras()) {
        if (camera->gameObject()->CompareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return cameras(); }

void Camera::SetFieldOfView(float degrees) {
    if (!std::isfinite(degrees)) return;
    fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform* t = transform();
    const Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    const float f = 1.0f / std::tan(fieldOfView_ * kDegToRad * 0.5f);
    // A point in the camera's own plane has no screen place; keep it finite, far off screen.
    const float depth = std::abs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
    const float ndcX = local.x * f / (aspect() * depth);
    const float ndcY = local.y * f / depth;
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const float f = 1.0f / std::tan(fieldOfView_ * kDegToRad * 0.5f);
    const float ndcX = screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f;
    const Vector3 local{ndcX * aspect() * screen.z / f, ndcY * screen.z / f, screen.z};
    return transform()->position() + transform()->rotation() * local;
}

void Camera::OnEnable() { cameras().push_back(this); }

void Camera::OnDisable() { std::erase(cameras(), this); }

void Camera::Serialize(Fields& f) {
    f("fieldOfView", fieldOfView_);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
}

}  // namespace engine
