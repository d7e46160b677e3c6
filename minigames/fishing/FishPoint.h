#pragma once
// A fishing point of the world: its map area, the camera the world camera looks through while
// fishing there, its button's anchor and its three effects (waiting for a bite, fish on the hook,
// fish caught).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/world/Camera.h"
#include "minigames/fishing/FishData.h"

namespace UI {

class FishShowPoint;

class FishPoint : public engine::Behaviour {
public:
    UI::MapArea MapArea = 0;
    engine::Ref<engine::Camera> Camera;
    engine::Ref<FishShowPoint> fishShowPoint;
    engine::Ref<engine::ParticleSystem> fishingwait;
    engine::Ref<engine::ParticleSystem> fishinghook;
    engine::Ref<engine::ParticleSystem> fishingget;

    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
