/*
 * Registers the fishing point component and binds its area, camera, button anchor and three
 * effects to field names, so that serialized data can fill them.
 */
#include "minigames/fishing/FishPoint.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "minigames/fishing/FishShowPoint.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(FishPoint, "FishPoint");

void FishPoint::Serialize(engine::Fields& f) {
    f("MapArea", MapArea);
    f("Camera", Camera);
    f("fishShowPoint", fishShowPoint);
    f("fishingwait", fishingwait);
    f("fishinghook", fishinghook);
    f("fishingget", fishingget);
}

}  // namespace UI
