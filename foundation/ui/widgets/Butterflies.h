#pragma once
// Settings of a butterfly pair on a template; no behaviour of its own.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

class Butterflies : public engine::Behaviour {
public:
    engine::Ref<engine::Image> bt1;
    engine::Ref<engine::Image> bt2;
    float r = 50;
    float Alpha = 0;
    float speed = 1;

    void Serialize(engine::Fields& f) override;
};
