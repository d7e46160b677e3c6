/*
 * Holds a countdown circle over an animal and fills it until ten seconds, divided by the play
 * speed, have passed; then it removes itself and triggers PlayFinish. Update does nothing until
 * StartFollow has been given an animal.
 */
#include "world/animals/AnimalPlayCountDownSign.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "game/data/EventManage.h"
#include "game/data/GlobalData.h"
#include "world/animals/AnimalAI.h"
#include "world/camera/CameraController.h"

ENGINE_REGISTER_COMPONENT(UI::AnimalPlayCountDownSign, "AnimalPlayCountDownSign");

namespace UI {

void AnimalPlayCountDownSign::Serialize(engine::Fields& f) { f("leftTimeImage", leftTimeImage); }

void AnimalPlayCountDownSign::StartFollow(engine::GameObject* animal) {
    infoMono = animal;
    timer = 0;
    is_follow = animal != nullptr;
}

void AnimalPlayCountDownSign::Update() {
    if (!is_follow) return;
    const float speed = AnimalAI::EffectivePlaySpeed();
    timer += engine::Time::deltaTime();
    if (infoMono) transform()->SetPosition(CameraController::ToUIPosition(infoMono->transform()->position() + engine::Vector3(0, 6, 0)));
    if (leftTimeImage) leftTimeImage->SetFillAmount(speed * timer / 10.0f);
    // At speed 2 the limit is 5 seconds, just when the fill reaches 1. The speed is read every
    // frame, so a change also applies to time already counted.
    if (timer > 10.0f / speed) {
        // Following stops first, so a further Update cannot trigger PlayFinish twice.
        is_follow = false;
        engine::Object::Destroy(gameObject());
        EventManage::PlayFinish.Trigger();
    }
}

}  // namespace UI
