/*
 * Moves an object toward one stored destination in small steps. SetDestination checks the target
 * against NavMesh and stores it, and Update then walks there frame by frame, measuring in x and z
 * only and taking the height from the NavMesh. Arrival does not clear the path: hasPath stays true
 * until ResetPath or Warp.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
float PlanarDistance(const Vector3& a, const Vector3& b) {
    return Vector3::Distance(Vector3(a.x, 0.0f, a.z), Vector3(b.x, 0.0f, b.z));
}
}  // namespace

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!isActiveAndEnabled()) {
        Log::Warning("navigation: \"" + gameObject()->name() + "\" was given a destination while its agent is off; refused");
        return false;
    }
    // This has to be tested here, because a plane without bounds counts every point as walkable.
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) return false;
    if (!NavMesh::IsWalkable(target)) return false;
    destination_ = NavMesh::ClosestPoint(target);
    hasPath_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = Vector3::zero;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0.0f;
    return PlanarDistance(transform()->position(), destination_);
}

void NavMeshAgent::Warp(const Vector3& position) {
    transform()->SetPosition(NavMesh::ClosestPoint(position));
    ResetPath();
}

void NavMeshAgent::Update() {
    // Cleared first, so that every early return below leaves a velocity of zero.
    velocity_ = Vector3::zero;
    if (!hasPath_ || isStopped_) return;
    const float dt = Time::deltaTime();
    // Also keeps the division by dt below from dividing by zero.
    if (dt <= 0.0f) return;
    Vector3 here = transform()->position();
    here.y = NavMesh::ClosestPoint(here).y;
    const float remaining = PlanarDistance(here, destination_);
    // With a stopping distance of zero or more, this also ensures that remaining is above zero for
    // the division below.
    if (remaining <= stoppingDistance) return;
    // Walk up to the stopping distance, never past it.
    const float step = std::min(speed * dt, remaining - stoppingDistance);
    if (step <= 0.0f) return;
    // A unit vector in the plane: a destination 3 away in x and 4 in z gives remaining 5 and
    // direction (0.6, 0, 0.8).
    const Vector3 direction = Vector3(destination_.x - here.x, 0.0f, destination_.z - here.z) * (1.0f / remaining);
    transform()->SetPosition(here + direction * step);
    // The speed really walked. A last step of 0.2 in a frame of 0.1 s reports 2 units per second,
    // even when speed is 3.5.
    velocity_ = direction * (step / dt);
    if (updateRotation) transform()->SetRotation(Quaternion::LookRotation(direction));
}

void NavMeshAgent::Serialize(Fields& f) {
    f("speed", speed);
    f("stoppingDistance", stoppingDistance);
    f("updateRotation", updateRotation);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::NavMeshAgent, "NavMeshAgent");
