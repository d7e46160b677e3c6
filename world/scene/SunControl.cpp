/*
 * Turns the transform about x and y each frame by speed times scaled frame time, so it stands
 * still while the time scale is 0.
 */
#include "world/scene/SunControl.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(SunControl, "SunControl");

void SunControl::Update() {
    const float dt = engine::Time::deltaTime();
    transform()->Rotate({sunRotationSpeed_x * dt, sunRotationSpeed_y * dt, 0.0f});
}

void SunControl::Serialize(engine::Fields& f) {
    f("sunRotationSpeed_x", sunRotationSpeed_x);
    f("sunRotationSpeed_y", sunRotationSpeed_y);
}
