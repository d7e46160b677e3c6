#pragma once
// A 3D body moved by the physics steps: fixed steps of Physics::kFixedStep seconds of scaled time
// (so a time scale of 0 holds every body still), gravity Physics::gravity while `useGravity`, and
// forces added since the last step. No collisions: bodies pass through colliders, and only trigger
// volumes notice them (TriggerListener).
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class ForceMode {
    Force,    // spread over the next step: velocity += force / mass × step
    Impulse,  // at once: velocity += impulse / mass
};

class Rigidbody : public Behaviour {
public:
    float mass = 1.0f;  // not positive: forces move nothing
    bool useGravity = true;
    // Kinematic: the steps neither move it nor change its velocity; forces are dropped.
    bool isKinematic = false;
    Vector3 velocity;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& f) override;

private:
    friend class Physics;
    // One physics step of dt seconds.
    void Step(float dt);
    Vector3 pendingForce_;
};

}  // namespace engine
