/*
 * Gives a magical animal a name label from the HUD: Start fetches it and fills in the record's
 * name, and Update then moves it each frame to the animal's place on the UI. Without a HUD or a
 * label, Update and SetAnimalNameText do nothing.
 */
#include "world/animals/AnimalInfoMagicMono.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "world/animals/AnimalController.h"
#include "world/camera/CameraController.h"
#include "world/scene/UIHUD.h"

ENGINE_REGISTER_COMPONENT(UI::AnimalInfoMagicMono, "AnimalInfoMagicMono");

namespace UI {

void AnimalInfoMagicMono::Serialize(engine::Fields& f) { f("higher_offset_name", higher_offset_name); }

void AnimalInfoMagicMono::Start() {
    UIHUD* hud = ::UIHUD::Ins();
    if (!hud) return;
    animal_name = hud->GenMagicalAnimalNameText();
    if (!animal_name) return;
    animal_name_text = animal_name->GetComponentInChildren<engine::Text>(true);
    animal_name->SetActive(true);
    SetAnimalNameText(_MagicalAnimalInfo.animal_name);
}

void AnimalInfoMagicMono::SetAnimalNameText(std::string newName) {
    if (animal_name_text) animal_name_text->SetText(std::move(newName));
}

void AnimalInfoMagicMono::Update() {
    if (!animal_name) return;
    // The offset is added in world units before the conversion, by default 3 up the y axis, so it
    // isn't a distance on the screen.
    animal_name->transform()->SetPosition(CameraController::ToUIPosition(transform()->position() + higher_offset_name));
}

}  // namespace UI

namespace UI {

void AnimalInfoMagicMono::OnDestroy() {
    if (AnimalController* controller = AnimalController::Ins()) controller->Unregister(*this);
}

}  // namespace UI
