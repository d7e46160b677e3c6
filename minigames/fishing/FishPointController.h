#pragma once
// The scene's fishing points, in scene order, and what the fishing screen borrows of an area's
// point. A point without its own list entry is found below the controller when it wakes.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/world/Camera.h"
#include "foundation/modules/Singleton.h"
#include "minigames/fishing/FishPoint.h"

namespace UI {

class FishPointController : public ::Singleton<FishPointController> {
public:
    std::vector<engine::Ref<FishPoint>> FishPoints;

    // The camera of the first point of the area; null (logged) when none.
    const engine::Camera* GetFishCameraByMapArea(MapArea area) const;
    // The effects of the first point of the area; left as they are when none.
    void GetFishStatePSByMapArea(MapArea area, engine::Ref<engine::ParticleSystem>& wait,
                                 engine::Ref<engine::ParticleSystem>& hook, engine::Ref<engine::ParticleSystem>& get) const;

    void Awake() override;
    void Serialize(engine::Fields& f) override;

private:
    const FishPoint* Find(MapArea area) const;
};

}  // namespace UI
