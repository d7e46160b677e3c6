/*
 * Copies the main camera's position and rotation once per enable, so later camera movement is not
 * followed.
 */
#include "minigames/points/LittleGameCamera.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/world/Camera.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(LittleGameCamera, "LittleGameCamera");

void LittleGameCamera::Serialize(engine::Fields& f) { f("MainCamera", MainCamera); }

void LittleGameCamera::OnEnable() {
    const engine::Transform* main = MainCamera.get();
    // An unset reference falls back to the engine's main camera; with neither, this transform
    // stays put.
    if (!main)
        if (const engine::Camera* camera = engine::Camera::main()) main = camera->transform();
    if (!main) return;
    transform()->SetPosition(main->position());
    transform()->SetRotation(main->rotation());
}

}  // namespace UI
