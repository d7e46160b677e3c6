#pragma once
// Runs the particle system on its object (and its children) on real time, so its particles move
// while the game's time scale is 0.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

class ParticalSystemIgnoreTimeScale : public engine::Behaviour {
public:
    double lastTime = 0;
    engine::Ref<engine::ParticleSystem> particle;

    void Start() override;
    void Update() override;
};
