#pragma once
// The reel-in progress bar: shown and emptied at the bite, hidden when the reel-in ends.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "minigames/fishing/FishState.h"

namespace UI {

class FishSlider : public engine::Behaviour {
public:
    engine::Ref<engine::Image> fishSliderFg;

    void UpdateProgress(float progress);

    void Awake() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    void OnState(FishState state);
};

}  // namespace UI
