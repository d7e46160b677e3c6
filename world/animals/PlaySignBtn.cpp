/*
 * Shows a sign above an animal for kLife seconds and opens the interaction board when it is
 * clicked. StartCountDown starts the following and the clock together; a click, the end of the
 * time or the loss of the animal destroys the sign.
 */
#include "world/animals/PlaySignBtn.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Selectable.h"
#include "world/animals/InteractiveBoard.h"
#include "world/camera/CameraController.h"

ENGINE_REGISTER_COMPONENT(UI::PlaySignBtn, "PlaySignBtn");

namespace UI {

void PlaySignBtn::Serialize(engine::Fields& f) { f("faceIcon", faceIcon); }

bool PlaySignBtn::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnClick") return false;
    OnClick();
    return true;
}

// Calling this again restarts the full time, and a null animal stops the following without
// destroying the sign.
void PlaySignBtn::StartCountDown(AnimalInfoMono* animal) {
    cur_info = animal;
    timer = 0;
    is_follow = animal != nullptr;
}

void PlaySignBtn::Update() {
    if (!is_follow) return;
    if (!cur_info) {
        is_follow = false;
        engine::Object::Destroy(gameObject());
        return;
    }
    timer += engine::Time::deltaTime();
    transform()->SetPosition(CameraController::ToUIPosition(cur_info->transform()->position() + engine::Vector3(0, 4, 0)));
    if (timer >= kLife) {
        is_follow = false;
        engine::Object::Destroy(gameObject());
    }
}

void PlaySignBtn::OnClick() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        // Switching the button off on the first click keeps a second one from opening another
        // board.
        if (!button->interactable()) return;
        button->SetInteractable(false);
    }
    // The record is taken as a shared pointer before the sign is destroyed, so the board call
    // below does not depend on the sign or the animal.
    OwnAnimalPtr record = cur_info ? cur_info->_OwnAnimalInfo : nullptr;
    is_follow = false;
    engine::Object::Destroy(gameObject());
    if (record) InteractiveBoard::Show(record);
}

}  // namespace UI
