#pragma once
// The scene object of the animals' outing feature. The feature comes with the world; so far only
// its interaction area is known, which other screens read to see whether the area is open.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/modules/Singleton.h"

namespace UI {

class AnimalPlayController : public ::Singleton<AnimalPlayController> {
public:
    engine::Ref<engine::GameObject> centerland;
};

}  // namespace UI
