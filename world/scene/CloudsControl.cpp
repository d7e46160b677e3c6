/*
 * Moves the clouds a little each frame.
 */
#include "world/scene/CloudsControl.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(CloudsControl, "CloudsControl");

void CloudsControl::Update() {
    // Scaling by frame time keeps the drift independent of frame rate: speed 2 covers 1 unit in
    // half a second.
    const float dt = engine::Time::deltaTime();
    transform()->Translate({cloudsMoveSpeed_x * dt, 0.0f, cloudsMoveSpeed_z * dt});
}

void CloudsControl::Serialize(engine::Fields& f) {
    f("cloudsMoveSpeed_x", cloudsMoveSpeed_x);
    f("cloudsMoveSpeed_z", cloudsMoveSpeed_z);
}
