/*
 * Computes a position from elapsed time alone and applies it once a frame from a routine begun in
 * Start. The routine ends once `t` reaches 2, leaving the rectangle at the last point it set.
 */
#include "foundation/ui/widgets/SpiralAction.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(SpiralAction, "SpiralAction");

void SpiralAction::Serialize(engine::Fields& f) { f("d", d); }

engine::Vector2 SpiralAction::PathPoint(float t, float d) {
    float p;
    if (t < 1) p = 6.28f - 6.28f * t;
    else if (t < 1.5f) p = 12.56f - 6.28f * t;
    else p = 6 * d * t - 12 * d;
    if (t < 0.5f) return {0.5f * d * std::cos(p) - 0.5f * d, 0.5f * d * std::sin(p)};
    if (t < 1) return {d * std::cos(p), d * std::sin(p)};
    if (t < 1.5f) return {2 * d * std::cos(p) - d, 2 * d * std::sin(p)};
    return {p, 5 * p + 1500};
}

void SpiralAction::Start() {
    rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    StartRoutine(Fly(), "spiral");
}

engine::Routine SpiralAction::Fly() {
    while (t < 2) {
        if (engine::RectTransform* rect = rectTransform.get()) rect->SetAnchoredPosition(PathPoint(t, d));
        t += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}
