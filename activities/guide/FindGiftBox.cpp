/*
 * Hides the pointer as it starts, then after kDelay switches blockObj off, shows the pointer 12
 * units above the gift box's place on the UI and plays its tip.
 */
#include "activities/guide/FindGiftBox.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/ui/Timer.h"
#include "world/animals/AnimalController.h"
#include "world/camera/CameraController.h"

namespace UI::Guide {

ENGINE_REGISTER_COMPONENT(FindGiftBox, "FindGiftBox");

void FindGiftBox::Serialize(engine::Fields& f) {
    f("guideControl", guideControl);
    f("blockObj", blockObj);
}

void FindGiftBox::Start() {
    gameObject()->SetActive(false);
    engine::Ref<FindGiftBox> self(this);
    Timer::Schedule(
        [self] {
            // The object may be destroyed during the delay, so the callback stops when the Ref
            // comes back empty.
            FindGiftBox* pointer = self.get();
            if (!pointer) return;
            if (pointer->blockObj) pointer->blockObj->SetActive(false);
            pointer->gameObject()->SetActive(true);
            AnimalController* animals = AnimalController::Ins();
            // With no gift box to find, the pointer still shows, at the place it already had.
            if (animals && animals->giftBox)
                pointer->transform()->SetPosition(CameraController::ToUIPosition(animals->giftBox->gameObject()) +
                                                  engine::Vector3{0, 12, 0});
            if (pointer->guideControl) pointer->guideControl->Play();
        },
        kDelay, true);
}

}  // namespace UI::Guide
