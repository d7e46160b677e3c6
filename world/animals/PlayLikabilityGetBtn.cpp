#include "world/animals/PlayLikabilityGetBtn.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UI::PlayLikabilityGetBtn, "PlayLikabilityGetBtn");

namespace UI {

void PlayLikabilityGetBtn::StartFollowAnimal(AnimalInfoMono* animal) {
    component = animal;
    if (animal) cur_info = animal->_OwnAnimalInfo;
    is_follow = animal != nullptr;
}

}  // namespace UI
