/*
 * Moves a 2D body once per frame in Update, not in the fixed physics steps: gravity changes the
 * velocity first, and the new velocity then moves the local x and y, leaving z alone.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(engine::Rigidbody2D, "Rigidbody2D");

void Rigidbody2D::AddForce(const Vector2& impulse) {
    // A mass of zero or less ignores impulses, which also avoids dividing by zero.
    if (mass > 0) velocity = velocity + impulse * (1.0f / mass);
}

void Rigidbody2D::Update() {
    if (!simulated) return;
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    velocity = velocity + gravity * (gravityScale * dt);
    Transform* t = transform();
    Vector3 p = t->localPosition();
    p.x += velocity.x * dt;
    p.y += velocity.y * dt;
    t->SetLocalPosition(p);
}

void Rigidbody2D::Serialize(Fields& f) {
    f("velocity", velocity);
    f("gravityScale", gravityScale);
    f("mass", mass);
    f("simulated", simulated);
}

}  // namespace engine
