/*
 * Hides the pointer as it starts, then after kDelay switches blockObj off, shows the pointer,
 * plays its tip and moves it onto the land unlock button.
 */
#include "activities/guide/FindUnlockBtn.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/ui/Timer.h"
#include "game/lands/LandUnlockBtn.h"

namespace UI::Guide {

ENGINE_REGISTER_COMPONENT(FindUnlockBtn, "FindUnlockBtn");

void FindUnlockBtn::Serialize(engine::Fields& f) {
    f("guideControl", guideControl);
    f("blockObj", blockObj);
}

void FindUnlockBtn::Start() {
    gameObject()->SetActive(false);
    engine::Ref<FindUnlockBtn> self(this);
    Timer::Schedule(
        [self] {
            FindUnlockBtn* pointer = self.get();
            if (!pointer) return;
            if (pointer->blockObj) pointer->blockObj->SetActive(false);
            pointer->gameObject()->SetActive(true);
            if (pointer->guideControl) pointer->guideControl->Play();
            // The button's position is taken as it is, without ToUIPosition, and copied once, so
            // the pointer does not follow a button that moves later.
            if (LandUnlockBtn* button = LandUnlockBtn::Ins())
                pointer->transform()->SetPosition(button->transform()->position());
        },
        kDelay, false);
}

}  // namespace UI::Guide
