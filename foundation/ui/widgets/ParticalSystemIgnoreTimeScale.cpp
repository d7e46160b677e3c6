/*
 * Advances the particle system by the real time passed since the previous update, with the clock
 * first read in Start.
 */
#include "foundation/ui/widgets/ParticalSystemIgnoreTimeScale.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ParticalSystemIgnoreTimeScale, "ParticalSystemIgnoreTimeScale");

void ParticalSystemIgnoreTimeScale::Start() {
    lastTime = engine::Time::realtimeSinceStartup();
    particle = gameObject()->GetComponent<engine::ParticleSystem>();
}

void ParticalSystemIgnoreTimeScale::Update() {
    // Subtracted in double and narrowed only afterwards, so the small step stays exact after a
    // long run.
    const double now = engine::Time::realtimeSinceStartup();
    if (engine::ParticleSystem* system = particle.get()) system->Simulate(static_cast<float>(now - lastTime), true, false);
    lastTime = now;
}
