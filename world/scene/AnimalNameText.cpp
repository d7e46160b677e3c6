/*
 * Resizes the label only when the field of view has changed by at least 0.01.
 */
#include "world/scene/AnimalNameText.h"

#include <cmath>

#include "engine/resources/ComponentRegistry.h"
#include "world/camera/CameraController.h"

ENGINE_REGISTER_COMPONENT(AnimalNameText, "AnimalNameText");

void AnimalNameText::LateUpdate() {
    const float f = CameraController::FieldOfView();
    if (std::fabs(f - _fieldOfView) < 0.01f) return;
    _fieldOfView = f;
    if (!(f > 0)) return;
    const float s = 50.0f / f;
    // 60 degrees gives 0.83 and is applied; 40 gives 1.25 and is skipped.
    if (s > kMaxScale) return;
    transform()->SetLocalScale({s, s, 1.0f});
}
