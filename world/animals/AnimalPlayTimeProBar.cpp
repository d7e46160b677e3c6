/*
 * Holds a progress bar over an animal and removes it when the animal is gone or its outing is
 * complete. Update places and fills the bar, then LateUpdate fits its size to the camera's field
 * of view.
 */
#include "world/animals/AnimalPlayTimeProBar.h"

#include <cmath>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "world/camera/CameraController.h"

ENGINE_REGISTER_COMPONENT(UI::AnimalPlayTimeProBar, "AnimalPlayTimeProBar");

namespace UI {

void AnimalPlayTimeProBar::Serialize(engine::Fields& f) { f("leftTimeImage", leftTimeImage); }

void AnimalPlayTimeProBar::StartFollow(AnimalInfoMono* animal) {
    infoMono = animal;
    is_follow = animal != nullptr;
}

void AnimalPlayTimeProBar::Update() {
    if (!is_follow) return;
    if (!infoMono) {
        engine::Object::Destroy(gameObject());
        return;
    }
    transform()->SetPosition(CameraController::ToUIPosition(infoMono->transform()->position() + engine::Vector3(0, 4, 0)));
    // A mode of no minutes shows an empty bar.
    const float f = infoMono->palying_left_time();
    // Despite its name, the value serves as the elapsed share: 0 is an empty bar, 0.5 half full,
    // and 1 ends it.
    if (f >= 1) {
        engine::Object::Destroy(gameObject());
        return;
    }
    if (leftTimeImage) leftTimeImage->SetFillAmount(f);
}

void AnimalPlayTimeProBar::LateUpdate() {
    const float fov = CameraController::FieldOfView();
    // Rejecting a field of view of 0 or less protects the division below.
    if (!(fov > 0) || std::fabs(fov - fieldOfView) < 0.01f) return;
    fieldOfView = fov;
    const float k = 50.0f / fov;
    // A field of view of 40 gives scale 1.25. At 25 the factor would be 2, above the limit, so the
    // bar keeps its last scale.
    if (k <= 1.5f) transform()->SetLocalScale({k, k, 1});
}

}  // namespace UI
