#pragma once
// The float the player keeps near the fish marker: a tap gives it an upward speed of forceArgs,
// and its 2D body's gravity pulls it down; it stays within minY..maxY.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "minigames/fishing/FishState.h"

namespace UI {

class FishFloat : public engine::Behaviour {
public:
    float forceArgs = 1;
    float minY = 0;
    float maxY = 400;
    engine::Ref<engine::Rigidbody2D> body;

    void AddForce();

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void Serialize(engine::Fields& f) override;

private:
    void OnState(FishState state);
};

}  // namespace UI
