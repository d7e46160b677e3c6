/*
 * Makes a screen button for a world object and keeps the two aligned. Start creates the button
 * under the HUD and gives it the map area of the nearest FishPoint; LateUpdate then refreshes
 * position and scale through Place.
 */
#include "minigames/fishing/FishShowPoint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "game/data/DataStorage.h"
#include "minigames/fishing/FishBtn.h"
#include "minigames/fishing/FishPoint.h"
#include "world/camera/CameraController.h"
#include "world/scene/UIHUD.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(FishShowPoint, "FishShowPoint");

// A field of view of 25 gives 0.8, while 40 gives 0.5, raised to 0.6. Zero or less returns 1 and
// avoids the division.
float FishShowPoint::ScaleFor(float fieldOfView) {
    if (fieldOfView <= 0) return 1;
    return std::clamp(20.0f / fieldOfView, 0.6f, 1.0f);
}

void FishShowPoint::Start() {
    UIHUD* hud = UIHUD::Ins();
    auto tmpl = engine::Resources::LoadTemplate(kTemplate);
    if (!hud || !tmpl) {
        engine::Log::Error("FishShowPoint: no overlay or no \"UI/FishBtn\" for the fishing button");
        return;
    }
    engine::GameObject* made = engine::Instantiate(*tmpl, hud->transform());
    button = made;
    FishBtn* btn = made->GetComponent<FishBtn>();
    if (!btn) btn = made->AddComponent<FishBtn>();
    MapArea area = 0;
    // The walk begins at this object itself and climbs the parents; with no FishPoint on the way
    // the area stays 0.
    for (engine::Transform* t = transform(); t; t = t->parent()) {
        if (FishPoint* point = t->gameObject()->GetComponent<FishPoint>()) {
            area = point->MapArea;
            break;
        }
    }
    btn->InitMapArea(area);
    // OnEnable and OnDisable do nothing while there is no button, so the current state is copied
    // here.
    made->SetActive(isActiveAndEnabled());
    Place();
}

void FishShowPoint::LateUpdate() { Place(); }

void FishShowPoint::OnEnable() {
    if (button) button->SetActive(true);
}

void FishShowPoint::OnDisable() {
    if (button) button->SetActive(false);
}

void FishShowPoint::Place() {
    if (!button) return;
    const DataStorage* store = DataStorage::Ins();
    engine::Transform* t = button->transform();
    // Hiding is done by distance, which leaves the active flag to OnEnable and OnDisable.
    if (store && store->isHudongOn) t->SetPosition(CameraController::ToUIPosition(gameObject()));
    else t->SetPosition(engine::Vector3(9999999, 9999999, 9999999));
    const float fov = CameraController::FieldOfView();
    if (fov != _fieldOfView) {
        _fieldOfView = fov;
        const float s = ScaleFor(fov);
        t->SetLocalScale(engine::Vector3(s, s, 1));
    }
}

}  // namespace UI
