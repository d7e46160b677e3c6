#include "world/animals/AnimalPlaySignBtn.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UI::AnimalPlaySignBtn, "AnimalPlaySignBtn");

namespace UI {

void AnimalPlaySignBtn::StartFollowWorldPos(engine::GameObject* marker) {
    playPosInfo = marker;
    is_follow = marker != nullptr;
}

}  // namespace UI
