#pragma once
// One play place of a land: offered while its land's object is active, with its eat, drink and rest
// markers as its first three children.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace UI {

class LandInfo;
class LeastPlayPos;

class AnimalPlayPos : public engine::Behaviour {
public:
    int ownLandIndex = 0;
    int seqIndex = 0;
    engine::Ref<engine::GameObject> depend_on_land;
    std::vector<engine::Ref<engine::Transform>> Transforms;
    std::vector<engine::Vector3> PlayPlacesPos;
    LandInfo* landInfo = nullptr;
    std::vector<engine::Ref<LeastPlayPos>> LeastPlayPoses;

    // A sign over each marker.
    void FindOnePlayPlace();
    // The markers (each child's LeastPlayPos, typed by its child index), the points and the land.
    void Collect();

    void Awake() override;
    void Start() override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
