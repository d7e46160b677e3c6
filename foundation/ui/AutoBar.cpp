/*
 * Drives an image's fill amount as a progress bar, with an optional fade afterwards. The fill is
 * written at once, without a tween; only the fade takes time, and the reset that may follow runs
 * from its completion callback. Without an image, fill changes are dropped and Fill reads 0.
 */
#include "foundation/ui/AutoBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/UiTweens.h"

ENGINE_REGISTER_COMPONENT(AutoBar, "AutoBar");

void AutoBar::Serialize(engine::Fields& f) { f("bar", bar); }

void AutoBar::Awake() {
    if (!bar) bar = engine::Ref<engine::Image>(gameObject()->GetComponent<engine::Image>());
}

void AutoBar::SetFill(float value) {
    if (bar) bar->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

float AutoBar::Fill() const { return bar ? bar->fillAmount() : 0.0f; }

void AutoBar::ResetBar() {
    SetFill(0);
    if (bar) {
        auto c = bar->color();
        c.a = 1;
        bar->SetColor(c);
    }
    transform()->SetLocalScale({1, 1, 1});
}

void AutoBar::BarReachTarget(float target, std::function<void()> cb, bool disappear, bool appear) {
    target = std::clamp(target, 0.0f, 1.0f);
    SetFill(target);
    // Runs before any fade starts: a target of 1.3 clamps to 1 and calls cb, 0.99 does not.
    if (target >= 1 && cb) cb();
    if (!disappear || !bar) return;
    // The Ref lets the completion callback notice that the bar was destroyed during the fade.
    engine::Ref<AutoBar> self(this);
    engine::UiTweens::Fade(bar.get(), 0, kFade).OnComplete([self, appear] {
        if (!self || !appear) return;
        self->ResetBar();
    });
}
