/*
 * Turns a press and release into a throw of food. OnEnable finds the food on the camera and keeps
 * it in Throw for OnPointerUp and OnDisable; OnPointerDown stores the start, and OnPointerUp
 * measures, tests and throws.
 */
#include "world/animals/FingerPosition.h"

#include "client/analytics/StatEvent.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "world/animals/AnimalInfoMono.h"
#include "world/animals/GoodsBtn.h"
#include "world/animals/InteractiveBoard.h"
#include "world/animals/ModAnimals.h"
#include "world/animals/Throw.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(FingerPosition, "FingerPosition");

void FingerPosition::Serialize(engine::Fields& f) { f("goods", goods); }

// All four limits must hold. A swipe from (300, 200) to (300, 500) in 0.2 s passes with length
// 300; one ending at y 390 fails on its height alone.
bool FingerPosition::IsThrow(engine::Vector2 from, engine::Vector2 to, float seconds) {
    return (to - from).Magnitude() >= kMinLength && to.y - from.y >= 0 && to.y >= kMinReleaseY && seconds <= kMaxPress;
}

void FingerPosition::OnEnable() {
    // The member Throw hides the class of the same name here, so the class has to be written
    // UI::Throw.
    Throw = engine::Ref<UI::Throw>(UI::Throw::OnCamera());
    if (UI::Throw* food = Throw.get()) food->gameObject()->SetActive(true);
}

void FingerPosition::OnDisable() {
    if (UI::Throw* food = Throw.get()) food->gameObject()->SetActive(false);
}

void FingerPosition::OnPointerDown(engine::PointerEventData& data) {
    p1 = data.position;
    time = static_cast<float>(engine::Time::time());
    down = true;
}

void FingerPosition::OnPointerUp(engine::PointerEventData& data) {
    down = false;
    p2 = data.position;
    // From here on time is the press length, no longer the start.
    time = static_cast<float>(engine::Time::time()) - time;
    if (!IsThrow(p1, p2, time)) return;
    if (GoodsBtn* selector = goods.get()) selector->isthrow = true;
    ModAnimals* animals = ModAnimals::Ins();
    if (!animals || animals->PowerValue() < 1) {
        // Stays marked as throwing until a later throw is over, as the food buttons wait for it.
        InteractiveBoard::PowerShort();
        return;
    }
    GameClient::StatEvent::FeedTimes.Trigger(GameClient::StatEvent::FeedTimes.Times());
    InteractiveBoard* board = InteractiveBoard::Ins();
    AnimalInfoMono* animal = board ? board->Component() : nullptr;
    // A press and release within one frame give a length of zero; one sixtieth of a second then
    // avoids dividing by zero.
    const float seconds = time > 0 ? time : 1.0f / 60;
    // Speed in pixels per second, scaled down: 600 pixels upward in 0.2 s give 3000, so v.y is
    // 0.3.
    const engine::Vector2 v = (p2 - p1) / seconds / 10000;
    if (UI::Throw* food = Throw.get()) food->ThrowFood({v.x, v.y, 0}, animal ? animal->gameObject() : nullptr);
}

}  // namespace UI
