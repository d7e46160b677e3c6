/*
 * Keeps a button above an animal and, on a click, takes 120 seconds off its running outing. It
 * writes straight into the shared OwnAnimalInfo, so other holders of the record see the shorter
 * time. The button is used up by the click, even when no outing was running.
 */
#include "world/animals/PlayTimeGetBtn.h"

#include "engine/resources/ComponentRegistry.h"
#include "foundation/ui/CommonTip.h"
#include "world/animals/AnimalInfoMono.h"
#include "world/animals/AnimalPlayController.h"
#include "world/camera/CameraController.h"

ENGINE_REGISTER_COMPONENT(UI::PlayTimeGetBtn, "PlayTimeGetBtn");

namespace UI {

bool PlayTimeGetBtn::OnEventDelegate(const std::string& method, const std::vector<std::string>&) {
    if (method != "OnClick") return false;
    OnClick();
    return true;
}

void PlayTimeGetBtn::StartFollow(engine::GameObject* animal) {
    followTarget = animal;
    isStartFollow = animal != nullptr;
}

void PlayTimeGetBtn::Update() {
    if (!isStartFollow) return;
    // An empty Ref means the animal was destroyed while being followed.
    if (!followTarget) {
        engine::Object::Destroy(gameObject());
        return;
    }
    transform()->SetPosition(CameraController::ToUIPosition(followTarget->transform()->position() + engine::Vector3(0, 4, 0)));
}

void PlayTimeGetBtn::OnClick() {
    AnimalInfoMono* mono = followTarget ? followTarget->GetComponent<AnimalInfoMono>() : nullptr;
    // Only a running outing is shortened; the 0 and -1 states must not be moved. With 300 seconds
    // left the result is 180, with 90 left it is -30.
    if (mono && mono->_OwnAnimalInfo && mono->_OwnAnimalInfo->play_left_time > 0) {
        mono->_OwnAnimalInfo->play_left_time -= 120;
        // At 0 or below the outing ends on the animal's next frame.
        CommonTip::Show("-120s");
        if (AnimalPlayController* plays = AnimalPlayController::Ins()) plays->GenThreePlayPlaces();
    }
    isStartFollow = false;
    engine::Object::Destroy(gameObject());
}

}  // namespace UI
