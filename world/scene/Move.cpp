/*
 * Scales the velocity by the frame's time, so the pace does not depend on frame rate.
 */
#include "world/scene/Move.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(Move, "Move");

void Move::Update() { transform()->Translate(speed * engine::Time::deltaTime()); }

void Move::Serialize(engine::Fields& f) { f("speed", speed); }
