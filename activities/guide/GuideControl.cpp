/*
 * Plays the entrance of a tutorial tip, on Start or when a delayed pointer calls Play: text
 * typing, box drop and finger run as independent parts, and one whose reference is unset is
 * skipped.
 */
#include "activities/guide/GuideControl.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "foundation/ui/Timer.h"

namespace UI::Guide {

ENGINE_REGISTER_COMPONENT(GuideControl, "GuideControl");

void GuideControl::Serialize(engine::Fields& f) {
    f("guideTip", guideTip);
    f("tipText", tipText);
    f("finger", finger);
    f("fingerWaitTime", fingerWaitTime);
    f("playOnStart", playOnStart);
}

void GuideControl::Start() {
    if (playOnStart) Play();
}

void GuideControl::Play() {
    if (engine::Text* text = tipText.get()) {
        // The full text is copied before the label is cleared, as it is what gets typed back.
        const std::string content = text->text();
        text->SetText("");
        engine::Tweens::Kill(text);
        engine::UiTweens::TypeText(text, content, 0.5f, true).SetDelay(0.1f);
    }
    if (engine::GameObject* tip = guideTip.get()) {
        engine::Transform* t = tip->transform();
        engine::Tweens::Kill(t);
        // The resting place is read before the shift: a box at y 100 jumps to 400 and drops back
        // to 100.
        const engine::Vector3 place = t->localPosition();
        t->SetLocalPosition(place + engine::Vector3{0, 300, 0});
        engine::Tweens::LocalMove(t, place, 0.3f).SetEase(engine::Ease::OutBack);
    }
    if (engine::GameObject* hand = finger.get()) {
        hand->SetActive(false);
        engine::Ref<engine::GameObject> shown = finger;
        Timer::Schedule(
            [shown] {
                if (shown) shown->SetActive(true);
            },
            fingerWaitTime, true);
    }
}

}  // namespace UI::Guide
