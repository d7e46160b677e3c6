#pragma once
// The pointer of the love step: a moment after its overlay opens it shows over the tutorial's
// animal and keeps that animal standing where it was while it shows.
#include "activities/guide/GuideControl.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace UI::Guide {

class FindGuideAnimal : public engine::Behaviour {
public:
    static constexpr double kDelay = 1.2;

    engine::Ref<GuideControl> guideControl;
    engine::Ref<engine::GameObject> blockObj;
    engine::Vector3 _animalPos;

    void Start() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;

private:
    bool placed_ = false;
};

}  // namespace UI::Guide
