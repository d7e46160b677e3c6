/*
 * Looks up the fishing point of a map area and hands out its camera or its effects. The list comes
 * from serialized data or, failing that, from the children found in Awake; both getters then go
 * through Find.
 */
#include "minigames/fishing/FishPointController.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(FishPointController, "FishPointController");

void FishPointController::Awake() {
    ::Singleton<FishPointController>::Awake();
    // A list that already has entries is kept as it is; the children are searched only when it is
    // empty.
    if (FishPoints.empty())
        for (FishPoint* point : gameObject()->GetComponentsInChildren<FishPoint>(true)) FishPoints.emplace_back(point);
}

void FishPointController::Serialize(engine::Fields& f) { f("FishPoints", FishPoints); }

const FishPoint* FishPointController::Find(MapArea area) const {
    // Null entries are skipped, and when two points share an area the earlier one wins.
    for (const auto& point : FishPoints)
        if (point && point->MapArea == area) return point.get();
    return nullptr;
}

const engine::Camera* FishPointController::GetFishCameraByMapArea(MapArea area) const {
    const FishPoint* point = Find(area);
    if (!point) engine::Log::Error("FishPointController: no fishing point in map area " + std::to_string(area));
    return point ? point->Camera.get() : nullptr;
}

void FishPointController::GetFishStatePSByMapArea(MapArea area, engine::Ref<engine::ParticleSystem>& wait,
                                                  engine::Ref<engine::ParticleSystem>& hook,
                                                  engine::Ref<engine::ParticleSystem>& get) const {
    if (const FishPoint* point = Find(area)) {
        wait = point->fishingwait;
        hook = point->fishinghook;
        get = point->fishingget;
    }
}

}  // namespace UI
