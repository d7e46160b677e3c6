/*
 * Hides the pointer as it starts, then after kDelay shows it 15 units above the guide animal's
 * place on the UI, while Update puts that animal back to its recorded position on every frame.
 */
#include "activities/guide/FindGuideAnimal.h"

#include "activities/guide/GuideMod.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "foundation/ui/Timer.h"
#include "world/animals/AnimalAI.h"
#include "world/camera/CameraController.h"

namespace UI::Guide {

ENGINE_REGISTER_COMPONENT(FindGuideAnimal, "FindGuideAnimal");

void FindGuideAnimal::Serialize(engine::Fields& f) {
    f("guideControl", guideControl);
    f("blockObj", blockObj);
}

void FindGuideAnimal::Start() {
    gameObject()->SetActive(false);
    engine::Ref<FindGuideAnimal> self(this);
    Timer::Schedule(
        [self] {
            FindGuideAnimal* pointer = self.get();
            if (!pointer) return;
            if (pointer->blockObj) pointer->blockObj->SetActive(false);
            // Without the animal there is nothing to point at; the step still ends with a heart.
            if (AnimalAI* animal = GuideMod::GuideAnimal.get()) {
                pointer->transform()->SetPosition(CameraController::ToUIPosition(animal->gameObject()) +
                                                  engine::Vector3{0, 15, 0});
                // The world position, not the UI one used for the pointer, because Update writes
                // it back to the animal itself.
                pointer->_animalPos = animal->transform()->position();
                pointer->placed_ = true;
            }
            pointer->gameObject()->SetActive(true);
            if (pointer->guideControl) pointer->guideControl->Play();
        },
        kDelay, true);
}

void FindGuideAnimal::Update() {
    // Until an animal has been found _animalPos holds no recorded place, and writing it would
    // throw the animal to a wrong spot.
    if (!placed_) return;
    if (AnimalAI* animal = GuideMod::GuideAnimal.get()) animal->transform()->SetPosition(_animalPos);
}

}  // namespace UI::Guide
