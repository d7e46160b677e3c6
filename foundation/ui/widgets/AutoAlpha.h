#pragma once
// Pulses an image's alpha between about 0 and 1, about 0.67 s each way; its colour stays white.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

class AutoAlpha : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    int sign = -1;

    void Update() override;
    void Serialize(engine::Fields& f) override;
};
