#pragma once
// The anchor of a fishing point's button: it makes the button ("UI/FishBtn", named "FishBtn" and
// its area, as "FishBtn0") under the overlay, keeps it over the point while the world buttons are
// switched on (out of sight otherwise), scales it with the camera's zoom, and shows it while the
// anchor is enabled.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace UI {

class FishShowPoint : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "UI/FishBtn";

    engine::Ref<engine::GameObject> button;
    float _fieldOfView = 0;

    // 20 / field of view, within 0.6..1.
    static float ScaleFor(float fieldOfView);

    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Place();
};

}  // namespace UI
