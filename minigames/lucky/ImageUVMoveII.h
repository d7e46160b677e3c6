#pragma once
// One reel of the lucky game: scrolls the texture rectangle of the raw image on its object from
// (0, 0) to a target along an easing curve, then raises CardRotateFin. The strip repeats
// vertically, so 0.2 moves it by one of its five symbol slots.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Graphic.h"

namespace UI {

class ImageUVMoveII : public engine::Behaviour {
public:
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    void Awake() override;
    void StartMove(float time, float targetU, float targetV);
    bool Moving() const { return moving_; }

    void Serialize(engine::Fields& f) override;

private:
    engine::Routine Move(float time, float targetU, float targetV);

    engine::Ref<engine::RawImage> image_;
    bool moving_ = false;
};

}  // namespace UI
