#pragma once
// The scene object of the animals' outings: the interaction area (while it is active a tapped
// animal shows its play sign), the play places by index, the marker signs of the open board's
// animal, and the collection of an ended outing.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/modules/Singleton.h"
#include "world/animals/OwnAnimalInfo.h"

namespace UI {

class AnimalPlayPos;

class AnimalPlayController : public ::Singleton<AnimalPlayController> {
public:
    engine::Ref<engine::GameObject> centerland;
    // A place's index here is its seqIndex.
    std::vector<engine::Ref<AnimalPlayPos>> animalPlayPos;

    // The play place of an index; null for an index the park does not have.
    const engine::Transform* PlayPlace(int index) const;
    AnimalPlayPos* Place(int index) const;

    // The marker signs at the open board's animal's place: only in the high view, for an animal out.
    void GenThreePlayPlaces();
    // Collects an ended outing (only one that ended: -1): likability, love and the tip.
    static bool GetPlayLikabilityReward(const OwnAnimalPtr& record);

    void Awake() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
