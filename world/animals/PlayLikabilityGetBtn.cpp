/*
 * Keeps a button above an animal in the park and, on a click, hands the record to
 * AnimalPlayController for its reward, then removes itself. StartFollowAnimal leaves cur_info
 * alone, so the button's maker has to assign it too.
 */
#include "world/animals/PlayLikabilityGetBtn.h"

#include "engine/resources/ComponentRegistry.h"
#include "world/animals/AnimalPlayController.h"
#include "world/camera/CameraController.h"
#include "world/scene/EffectController.h"

ENGINE_REGISTER_COMPONENT(UI::PlayLikabilityGetBtn, "PlayLikabilityGetBtn");

namespace UI {

bool PlayLikabilityGetBtn::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnClick") return false;
    OnClick();
    return true;
}

void PlayLikabilityGetBtn::StartFollowAnimal(AnimalInfoMono* animal) {
    component = animal;
    is_follow = animal != nullptr;
}

void PlayLikabilityGetBtn::Update() {
    if (!is_follow) return;
    // The Ref turns empty once the animal is destroyed, and the button goes with it.
    if (!component) {
        engine::Object::Destroy(gameObject());
        return;
    }
    transform()->SetPosition(CameraController::ToUIPosition(component->transform()->position() + engine::Vector3(0, 4, 0)));
}

void PlayLikabilityGetBtn::OnClick() {
    if (!is_follow) return;
    // Cleared before the reward call, so a second click on the same button pays nothing.
    is_follow = false;
    AnimalPlayController::GetPlayLikabilityReward(cur_info);
    if (component)
        if (EffectController* effects = EffectController::Ins()) effects->ShowAnimalHeartEffect(component->transform()->position());
    engine::Object::Destroy(gameObject());
}

}  // namespace UI
