/*
 * Links a toggle to a curtain: Start subscribes to the toggle, each change either shows the
 * curtain's object and slides it or hides it, and OnDestroy ends the subscription through
 * listener_.
 */
#include "foundation/ui/widgets/LineBar.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"

ENGINE_REGISTER_COMPONENT(LineBar, "LineBar");

void LineBar::Serialize(engine::Fields& f) {
    f("_CurtainEffect", _CurtainEffect);
    f("QuestionToggle", QuestionToggle);
}

void LineBar::Start() {
    engine::Toggle* toggle = QuestionToggle.get();
    if (!toggle) {
        engine::Log::Error("LineBar on " + gameObject()->name() + ": no question toggle");
        return;
    }
    // The callback holds a checked Ref instead of a bare this, because the toggle may outlive the
    // bar.
    listener_ = toggle->onValueChanged.AddListener([self = engine::Ref<LineBar>(this)](bool isOn) {
        if (LineBar* bar = self.get()) bar->OnToggleQuestionClick(isOn);
    });
}

void LineBar::OnDestroy() {
    // A listener_ of 0 stands for no subscription, as when Start found no toggle.
    if (engine::Toggle* toggle = QuestionToggle.get(); toggle && listener_) toggle->onValueChanged.RemoveListener(listener_);
    listener_ = 0;
}

void LineBar::OnToggleQuestionClick(bool isOn) {
    CurtainEffect* curtain = _CurtainEffect.get();
    if (!curtain) {
        engine::Log::Error("LineBar on " + gameObject()->name() + ": no curtain to open");
        return;
    }
    if (isOn) {
        curtain->gameObject()->SetActive(true);
        curtain->DoCurtainEffect();
    } else {
        curtain->gameObject()->SetActive(false);
    }
}
