#include "world/animals/AnimalPlayCountDownSign.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(UI::AnimalPlayCountDownSign, "AnimalPlayCountDownSign");

namespace UI {

void AnimalPlayCountDownSign::Serialize(engine::Fields& f) {
    f("leftTimeImage", leftTimeImage);
}

void AnimalPlayCountDownSign::StartFollow(engine::GameObject* animal) {
    infoMono = animal;
    timer = 0;
    is_follow = animal != nullptr;
}

}  // namespace UI
