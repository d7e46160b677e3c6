#include "world/animals/PlayTimeGetBtn.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(UI::PlayTimeGetBtn, "PlayTimeGetBtn");

namespace UI {

void PlayTimeGetBtn::StartFollow(engine::GameObject* animal) {
    followTarget = animal;
    isStartFollow = animal != nullptr;
}

}  // namespace UI
