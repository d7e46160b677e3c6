#pragma once
// The fish marker of the reel-in: from 1 s after the bite it jumps up or down every changeDirTime
// by a random step between minMoveDistance and moveDistance (set by the fish's rarity), within
// minMoveVal..maxMoveVal.
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"
#include "minigames/fishing/FishMod.h"
#include "minigames/fishing/FishState.h"

namespace UI {

class FishMove : public engine::Behaviour {
public:
    float minMoveVal = 0;
    float maxMoveVal = 400;
    float moveTime = 0.2f;
    float changeDirTime = 0.3f;
    float moveDistance = 10;
    float minMoveDistance = 0;

    // Jumps of Rare × 5 to Rare × 5 + 20.
    void InitMoveDifficult(const FishData& fish);
    // One jump.
    void Move();

    void Awake() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    void OnState(FishState state);
    engine::Tweener jump_;
};

}  // namespace UI
