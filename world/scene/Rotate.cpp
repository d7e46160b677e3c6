/*
 * Adds a turn to the object's transform each frame, scaled by the frame's length so the speed
 * doesn't depend on the frame rate.
 */
#include "world/scene/Rotate.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(Rotate, "Rotate");

void Rotate::Update() {
    const float dt = timeScale ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
    transform()->Rotate(eulerAngle * dt);
}

void Rotate::Serialize(engine::Fields& f) {
    f("eulerAngle", eulerAngle);
    f("timeScale", timeScale);
}
