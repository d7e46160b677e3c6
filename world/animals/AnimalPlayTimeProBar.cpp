#include "world/animals/AnimalPlayTimeProBar.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(UI::AnimalPlayTimeProBar, "AnimalPlayTimeProBar");

namespace UI {

void AnimalPlayTimeProBar::Serialize(engine::Fields& f) {
    f("leftTimeImage", leftTimeImage);
}

void AnimalPlayTimeProBar::StartFollow(AnimalInfoMono* animal) {
    infoMono = animal;
    is_follow = animal != nullptr;
}

}  // namespace UI
