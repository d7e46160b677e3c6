#pragma once
// Flies its rectangle along a spiral for 2 s when it starts: half circles of radius d/2, d and 2d
// through (-d, 0), (d, 0) and (-3d, 0), then straight up to the right to (0, 15d).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

class SpiralAction : public engine::Behaviour {
public:
    float t = 0;
    float d = 100;
    engine::Ref<engine::RectTransform> rectTransform;

    // The place on the path at time t (0 to 2 s) for the base radius d.
    static engine::Vector2 PathPoint(float t, float d);

    void Start() override;
    void Serialize(engine::Fields& f) override;

private:
    engine::Routine Fly();
};
