#pragma once
// A text tip of the tutorial: its panel slides up when the overlay opens, and its button slides it
// away and ends the tip's step.
#include <string>
#include <vector>

#include "activities/guide/GuideMod.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI::Guide {

class GuideTip : public engine::Behaviour, public ::IEventReceiver {
public:
    static constexpr float kHiddenY = -1000.0f;

    engine::Ref<engine::GameObject> content;
    GuideStep currentStep = GuideStep::UpLandTip1;
    float nextTime = 0;

    void NextStep();

    void Start() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    bool closing_ = false;
};

}  // namespace UI::Guide
