/*
 * Alternates between turning and flying: PickTarget starts a look-at tween, its completion hands
 * the new point to Update, and Update flies there and calls PickTarget again on arrival. Awake
 * starts the first turn.
 */
#include "world/scene/MoveOnSky.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_COMPONENT(MoveOnSky, "MoveOnSky");

void MoveOnSky::Bounds::Serialize(engine::Fields& f) {
    f("xMin", xMin);
    f("xMax", xMax);
    f("yMin", yMin);
    f("yMax", yMax);
    f("zMin", zMin);
    f("zMax", zMax);
}

void MoveOnSky::Awake() { PickTarget(); }

void MoveOnSky::PickTarget() {
    endTurn = false;
    turning_ = true;
    engine::Random& random = engine::Random::Default();
    const engine::Vector3 p(random.Range(bounds.xMin, bounds.xMax), random.Range(bounds.yMin, bounds.yMax),
                            random.Range(bounds.zMin, bounds.zMax));
    // The tween may finish after the bird is gone, so it holds a Ref and checks it instead of
    // using this.
    engine::Ref<MoveOnSky> self(this);
    engine::Tweens::LookAt(transform(), p, kTurnSeconds).OnComplete([self, p] {
        MoveOnSky* bird = self.get();
        if (!bird) return;
        // Stored only when the turn ends; until then targetPosition is still the old point and
        // turning_ keeps Update from acting on it.
        bird->targetPosition = p;
        bird->endTurn = true;
        bird->turning_ = false;
    });
}

void MoveOnSky::Update() {
    if (turning_) return;
    if (engine::Vector3::Distance(transform()->position(), targetPosition) < kArriveDistance) {
        PickTarget();
        return;
    }
    if (endTurn) {
        // MoveTowards does not overshoot; at speed 10 and a frame of 0.02 s the step is 0.2 units.
        transform()->SetPosition(
            engine::Vector3::MoveTowards(transform()->position(), targetPosition, speed * engine::Time::deltaTime()));
    }
}

void MoveOnSky::Serialize(engine::Fields& f) {
    f("speed", speed);
    f("targetPosition", targetPosition);
    f("endTurn", endTurn);
    f("bounds", bounds);
}
