#pragma once
// A 2D body on scaled time: each frame gravity (Rigidbody2D::gravity × gravityScale) changes its
// velocity, and the velocity moves its object in its parent's space. No collisions: what holds a
// body in place is the game's to decide.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class Rigidbody2D : public Behaviour {
public:
    // Units per second squared, shared by every body.
    static inline Vector2 gravity{0.0f, -9.81f};

    Vector2 velocity;
    float gravityScale = 1.0f;
    float mass = 1.0f;
    // Off: the body keeps its place and its velocity.
    bool simulated = true;

    // An impulse: velocity += impulse / mass.
    void AddForce(const Vector2& impulse);

    void Update() override;
    void Serialize(Fields& f) override;
};

}  // namespace engine
