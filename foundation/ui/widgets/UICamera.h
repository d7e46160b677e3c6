#pragma once
// The camera that renders the UI canvas, as a scene singleton: the world camera maps world positions
// to places on the canvas through it.
#include "engine/core/Ref.h"
#include "engine/world/Camera.h"
#include "foundation/modules/Singleton.h"

class UICamera : public Singleton<UICamera> {
public:
    // Set in the scene; null until then.
    engine::Ref<engine::Camera> _uiCamera;

    void Serialize(engine::Fields& f) override;
};
