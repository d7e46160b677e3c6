#pragma once
// The wander targets of the park: the target circles of every revealed map part, kept per area in
// the order they were registered, and the random pick of one for an area and its fully unlocked
// neighbours.
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "foundation/modules/Singleton.h"
#include "world/animals/SpawnPoint.h"

class AreaPart;

class AnimalMoveTargets : public Singleton<AnimalMoveTargets> {
public:
    std::unordered_map<engine::Ref<AreaPart>, std::vector<engine::Ref<SpawnPoint>>> _areaPartsTargetsDic;

    // Appends a target circle to the area's list, making the list on first use.
    void AddNewTargetToArea(AreaPart* part, SpawnPoint* point);
    // A random target circle of the area (a MapArea value), drawn from the neighbours' circles too
    // when every part of the area and of the neighbour is unlocked. Null when there is none
    // (logged "NO Move Targets").
    SpawnPoint* GetAnimalMoveTarget(int area) const;
    // A uniformly random element; null for an empty list (logged "NO Move Targets").
    static SpawnPoint* GetRandomTarget(const std::vector<SpawnPoint*>& list);
    // Of the same candidates, the circle nearest to `position` (the first on a tie) in `nearest`,
    // and a random point of it. Without candidates `nearest` is null and `position` comes back.
    engine::Vector3 GetCanPositionReach(int area, const engine::Vector3& position, SpawnPoint*& nearest) const;

    // The candidates of GetAnimalMoveTarget, in order.
    std::vector<SpawnPoint*> Candidates(int area) const;

private:
    void AppendTargets(AreaPart* area, std::vector<SpawnPoint*>& out) const;
};
