#pragma once
// A navigation agent as state: it walks its object in a straight line over the walkable area
// (NavMesh) toward its destination, each frame while it is enabled and not stopped, at `speed` units
// per second of scaled time, turning to face where it goes, and stands still once it is within
// `stoppingDistance` of the destination.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;
    float stoppingDistance = 0.0f;
    // Whether the agent turns its object to face its motion.
    bool updateRotation = true;

    // Sets the destination, dropped onto the walkable area; false (and nothing changes) for a
    // destination outside it, one that is not finite, or while the agent is off (disabled, or its
    // object inactive: logged).
    bool SetDestination(const Vector3& target);
    const Vector3& destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    // Forgets the destination; the agent stands still.
    void ResetPath();

    // A stopped agent keeps its path but does not move.
    bool isStopped() const { return isStopped_; }
    void SetStopped(bool stopped) { isStopped_ = stopped; }

    // Distance along the path to the destination (0 without a path).
    float remainingDistance() const;
    // The motion of the last frame, in units per second.
    const Vector3& velocity() const { return velocity_; }

    // Places the agent at the point on the plane nearest to `position`, dropping its path.
    void Warp(const Vector3& position);

    void Update() override;
    void Serialize(Fields& f) override;

private:
    Vector3 destination_;
    Vector3 velocity_;
    bool hasPath_ = false;
    bool isStopped_ = false;
};

}  // namespace engine
