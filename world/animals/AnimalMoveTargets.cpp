/*
 * Picks where animals walk to from spawn points grouped by map area. Points are added per area,
 * Candidates collects those open to an animal of a given area, and the two public queries choose
 * one at random or the nearest to a position. With no candidates both log a warning.
 */
#include "world/animals/AnimalMoveTargets.h"

#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/services/Log.h"
#include "world/scene/AreaPart.h"
#include "world/scene/MapController.h"

ENGINE_REGISTER_COMPONENT(AnimalMoveTargets, "AnimalMoveTargets");

namespace {
constexpr const char* kNoTargets = "NO Move Targets";
}

void AnimalMoveTargets::AddNewTargetToArea(AreaPart* part, SpawnPoint* point) {
    if (!part || !point) return;
    _areaPartsTargetsDic[engine::Ref<AreaPart>(part)].emplace_back(point);
}

void AnimalMoveTargets::AppendTargets(AreaPart* area, std::vector<SpawnPoint*>& out) const {
    auto found = _areaPartsTargetsDic.find(engine::Ref<AreaPart>(area));
    if (found == _areaPartsTargetsDic.end()) return;
    for (const auto& point : found->second) {
        // A point whose object is gone is skipped, so the list holds no nulls.
        if (SpawnPoint* p = point.get()) out.push_back(p);
    }
}

std::vector<SpawnPoint*> AnimalMoveTargets::Candidates(int area) const {
    std::vector<SpawnPoint*> out;
    MapController* map = MapController::Ins();
    AreaPart* own = map ? map->GetAreaPartByID(area) : nullptr;
    if (!own) return out;
    AppendTargets(own, out);
    // Neighbours count only when both sides are fully unlocked. With 4 points here and 3 next
    // door, an animal can choose from 7 if both are, else from its own 4.
    if (!own->IsPartDetailAllUnLock()) return out;
    for (const auto& neighbour : own->neighborParts) {
        AreaPart* n = neighbour.get();
        if (n && n->IsPartDetailAllUnLock()) AppendTargets(n, out);
    }
    return out;
}

SpawnPoint* AnimalMoveTargets::GetRandomTarget(const std::vector<SpawnPoint*>& list) {
    if (list.empty()) {
        engine::Log::Warning(kNoTargets);
        return nullptr;
    }
    // The upper bound is excluded, so 3 points give an index of 0 to 2.
    return list[static_cast<size_t>(engine::Random::Default().Range(0, static_cast<int>(list.size())))];
}

SpawnPoint* AnimalMoveTargets::GetAnimalMoveTarget(int area) const { return GetRandomTarget(Candidates(area)); }

engine::Vector3 AnimalMoveTargets::GetCanPositionReach(int area, const engine::Vector3& position,
                                                       SpawnPoint*& nearest) const {
    nearest = nullptr;
    float best = 0;
    for (SpawnPoint* point : Candidates(area)) {
        const float d = (point->transform()->position() - position).SqrMagnitude();
        // Squared distances order the same as real ones, 9 before 25 for 3 and 5; on a tie the
        // earlier point stays.
        if (!nearest || d < best) {
            nearest = point;
            best = d;
        }
    }
    if (!nearest) {
        engine::Log::Warning(kNoTargets);
        // The caller gets its own position back, and a null nearest tells this case apart.
        return position;
    }
    return nearest->GetRandomSpawnPoint();
}
