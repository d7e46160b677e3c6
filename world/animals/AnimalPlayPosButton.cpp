/*
 * Grows the button in each time it is enabled and, on a click, opens the mode dialog for its place
 * and animal.
 */
#include "world/animals/AnimalPlayPosButton.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "world/animals/AnimalPlayPos.h"
#include "world/animals/ChooseAnimalPlayPosDialog.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(AnimalPlayPosButton, "AnimalPlayPosButton");

bool AnimalPlayPosButton::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnClick") return false;
    OnClick();
    return true;
}

void AnimalPlayPosButton::OnEnable() {
    // The scale is reset first, so a button shown again grows from 0.01 instead of standing at
    // full size.
    transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    engine::Tweens::Scale(transform(), 1.0f, 0.25f);
}

void AnimalPlayPosButton::OnClick() {
    if (AnimalPlayPos) ChooseAnimalPlayPosDialog::Show(AnimalPlayPos.get(), cur_animal.get());
}

}  // namespace UI
