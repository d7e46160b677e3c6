#pragma once
// A bird wandering the sky: it picks a random point inside its bounds, turns to face it in 0.2 s,
// flies straight there and, once within 1 unit, picks the next one. It stays in place while it turns.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

class MoveOnSky : public engine::Behaviour {
public:
    struct Bounds {
        float xMin = 0, xMax = 500;
        float yMin = 60, yMax = 80;
        float zMin = 0, zMax = 400;
        void Serialize(engine::Fields& f);
    };

    static constexpr float kArriveDistance = 1.0f;
    static constexpr float kTurnSeconds = 0.2f;

    // Units per second.
    float speed = 10.0f;
    engine::Vector3 targetPosition;
    // The turn to the current target is done.
    bool endTurn = false;
    Bounds bounds;

    bool IsTurning() const { return turning_; }

    void Awake() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;

private:
    void PickTarget();

    // One turn at a time: a new target is picked only once the last turn ended, not on each frame
    // of a turn spent near the old target.
    bool turning_ = false;
};
