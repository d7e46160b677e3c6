#pragma once
// The scene object of the animals' outings. The outings come later; so far it holds its
// interaction area (other screens read whether it is open) and the play places, by index, that an
// animal on an outing stands next to.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/modules/Singleton.h"

namespace UI {

class AnimalPlayController : public ::Singleton<AnimalPlayController> {
public:
    engine::Ref<engine::GameObject> centerland;
    std::vector<engine::Ref<engine::Transform>> animalPlayPos;

    // The play place of an index; null for an index the park does not have.
    const engine::Transform* PlayPlace(int index) const {
        if (index < 0 || index >= static_cast<int>(animalPlayPos.size())) return nullptr;
        return animalPlayPos[static_cast<size_t>(index)].get();
    }
};

}  // namespace UI
