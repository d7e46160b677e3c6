/*
 * Converts points between the world, the render image and the pointer's units, and keeps the list
 * of enabled cameras that main() searches. HalfExtent gives the visible half size that both
 * WorldToScreenPoint and ScreenToWorldPoint scale by, which keeps them inverses of each other;
 * ScreenPointToRay is built on the latter. The list holds plain pointers, added in OnEnable and
 * taken out in OnDisable.
 */
#include "engine/world/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

std::vector<Camera*>& cameras() {
    // Built on first use, so it does not depend on the order in which source files initialise
    // their statics.
    static std::vector<Camera*> list;
    return list;
}

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kSmallestSize = 0.01f;

}  // namespace

ENGINE_REGISTER_COMPONENT(Camera, "Camera");

Camera* Camera::main() {
    // The list is in enable order, so among several tagged cameras the one enabled earliest wins.
    for (Camera* camera : cameras()) {
        if (camera->gameObject()->CompareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return cameras(); }

void Camera::SetFieldOfView(float degrees) {
    // NaN or infinity leaves the old angle in place. The clamp keeps the half angle below 90
    // degrees, where the tangent in HalfExtent is still positive and finite.
    if (!std::isfinite(degrees)) return;
    fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vector2 Camera::HalfExtent() const {
    float halfHeight = 0;
    if (orthographic) {
        halfHeight = std::isfinite(orthographicSize) && orthographicSize > kSmallestSize ? orthographicSize : kSmallestSize;
    } else {
        // The tangent of half the angle is the half height at depth 1: 90 degrees gives 1.
        halfHeight = std::tan(fieldOfView_ * kDegToRad * 0.5f);
    }
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform* t = transform();
    // Undoes the camera's position and rotation only; its scale plays no part.
    const Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    const Vector2 half = HalfExtent();
    // The view spans -1 to 1 on both axes. For a 90 degree camera rendering 800x400, half is (2,
    // 1); the local point (2, 0, 2) has ndcX = 1, divided by depth 2 to 0.5, and lands at pixel
    // (600, 200).
    float ndcX = local.x / half.x, ndcY = local.y / half.y;
    if (!orthographic) {
        // A point in the camera's own plane has no screen place; keep it finite, far off screen.
        const float depth = std::abs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
        ndcX /= depth;
        ndcY /= depth;
    }
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector2 half = HalfExtent();
    const float ndcX = screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f;
    // Perspective widens the view with depth, so the offset is multiplied by z, undoing the
    // division in WorldToScreenPoint. At z = 0 every screen point therefore falls on the camera's
    // position.
    const float scale = orthographic ? 1.0f : screen.z;
    const Vector3 local{ndcX * half.x * scale, ndcY * half.y * scale, screen.z};
    return transform()->position() + transform()->rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    const Vector3 onNear = ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearClipPlane});
    // Orthographic rays are parallel: the screen point moves the origin, not the direction.
    if (orthographic) return Ray(onNear, transform()->rotation() * Vector3::forward);
    // Through the point at depth 1, so a near plane at 0 still gives a direction.
    const Vector3 atOne = ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1.0f});
    return Ray(onNear, atOne - transform()->position());
}

Vector2 Camera::PointerToScreen(const Vector2& pointer) {
    const Vector2 units = Canvas::screenSize();
    // Goes through the fraction of the screen: 960 of 1920 units on a 1280 pixel wide render gives
    // 640.
    return {pointer.x / units.x * static_cast<float>(Screen::width()),
            pointer.y / units.y * static_cast<float>(Screen::height())};
}

Vector2 Camera::ScreenToPointer(const Vector2& screen) {
    const Vector2 units = Canvas::screenSize();
    return {screen.x / static_cast<float>(Screen::width()) * units.x,
            screen.y / static_cast<float>(Screen::height()) * units.y};
}

void Camera::OnEnable() { cameras().push_back(this); }

void Camera::OnDisable() { std::erase(cameras(), this); }

void Camera::Serialize(Fields& f) {
    f("fieldOfView", fieldOfView_);
    f("nearClipPlane", nearClipPlane);
    f("farClipPlane", farClipPlane);
    f("orthographic", orthographic);
    f("orthographicSize", orthographicSize);
}

}  // namespace engine
