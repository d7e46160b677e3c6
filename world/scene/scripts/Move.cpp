/*
 * Key presses shift a stored goal by whole steps while each frame brings the object nearer to it,
 * so presses made during a move add up.
 */
#include "world/scene/scripts/Move.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace Scripts {

ENGINE_REGISTER_COMPONENT(Move, "Scripts.Move");

void Move::Awake() { pos = transform()->position(); }

void Move::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::D)) pos.x -= spacing;
    if (engine::Input::GetKeyDown(engine::KeyCode::A)) pos.x += spacing;
    // Scaling by deltaTime makes speed a distance per second.
    transform()->SetPosition(engine::Vector3::MoveTowards(transform()->position(), pos, speed * engine::Time::deltaTime()));
}

void Move::Serialize(engine::Fields& f) {
    f("speed", speed);
    f("spacing", spacing);
}

}  // namespace Scripts
