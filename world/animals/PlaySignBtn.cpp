#include "world/animals/PlaySignBtn.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(UI::PlaySignBtn, "PlaySignBtn");

namespace UI {

void PlaySignBtn::Serialize(engine::Fields& f) {
    f("faceIcon", faceIcon);
}

void PlaySignBtn::StartCountDown(AnimalInfoMono* animal) {
    cur_info = animal;
    timer = 0;
    is_follow = animal != nullptr;
}

}  // namespace UI
