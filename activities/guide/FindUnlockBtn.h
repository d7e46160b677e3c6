#pragma once
// The pointer of the unlock steps: a moment after its overlay opens it shows over the land unlock
// button (until then a layer swallows taps).
#include "activities/guide/GuideControl.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace UI::Guide {

class FindUnlockBtn : public engine::Behaviour {
public:
    static constexpr double kDelay = 1.3;

    engine::Ref<GuideControl> guideControl;
    engine::Ref<engine::GameObject> blockObj;

    void Start() override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI::Guide
