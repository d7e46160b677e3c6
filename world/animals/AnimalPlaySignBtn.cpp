/*
 * Keeps a sign over a world marker by projecting the marker's position into the UI every frame,
 * and opens the marker's info dialog on a click. StartFollowWorldPos must supply the marker first;
 * without one, both do nothing.
 */
#include "world/animals/AnimalPlaySignBtn.h"

#include "engine/resources/ComponentRegistry.h"
#include "world/animals/ChooseAnimalPlayPosInfoDialog.h"
#include "world/animals/InteractiveBoard.h"
#include "world/animals/LeastPlayPos.h"
#include "world/camera/CameraController.h"

ENGINE_REGISTER_COMPONENT(UI::AnimalPlaySignBtn, "AnimalPlaySignBtn");

namespace UI {

bool AnimalPlaySignBtn::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnSelfButtonClick") return false;
    OnSelfButtonClick();
    return true;
}

void AnimalPlaySignBtn::StartFollowWorldPos(engine::GameObject* marker) {
    playPosInfo = marker;
    is_follow = marker != nullptr;
    // The board's timeChanger is switched on along with a sign, and nothing in this class switches
    // it off again.
    if (InteractiveBoard* board = InteractiveBoard::Ins(); board && board->timeChanger) board->timeChanger->SetActive(true);
}

void AnimalPlaySignBtn::Update() {
    // The projection is repeated because the marker's place on screen shifts as the camera moves.
    if (is_follow && playPosInfo) transform()->SetPosition(CameraController::ToUIPosition(playPosInfo->transform()->position()));
}

void AnimalPlaySignBtn::OnSelfButtonClick() {
    if (!playPosInfo) return;
    if (auto* marker = playPosInfo->GetComponent<LeastPlayPos>()) ChooseAnimalPlayPosInfoDialog::Show(marker);
}

}  // namespace UI
