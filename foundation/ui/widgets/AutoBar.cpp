/*
 * Sets the height of top as a share of the height of bg, at once or through the Fill routine, and
 * hands over to the Fade routine when the bar is to go. StartFade stops a running fade before it
 * starts the next, so one at most changes alpha and scale. OnEnable resets height, alpha and
 * scale, so a bar that a fade left inactive comes back empty and fully visible.
 */
#include "foundation/ui/widgets/AutoBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(AutoBar, "AutoBar");

namespace {

// std::clamp would hand a NaN straight through, so it is turned into 0 first.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void AutoBar::Serialize(engine::Fields& f) {
    f("bg", bg);
    f("top", top);
}

void AutoBar::Awake() { canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>(); }

void AutoBar::OnEnable() { ResetBar(); }

float AutoBar::FullHeight() const { return bg ? bg->rect().height : 0.0f; }
float AutoBar::FillHeight() const { return top ? top->rect().height : 0.0f; }

void AutoBar::SetFillHeight(float height) {
    if (top) top->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void AutoBar::ResetBar() {
    SetFillHeight(0);
    if (canvasGroup) canvasGroup->SetAlpha(1);
    transform()->SetLocalScale({1, 1, 1});
}

void AutoBar::BarReachTarget(float target, std::function<void()> cb, bool disappear, bool appear) {
    target = Clamp01(target);
    SetFillHeight(target * FullHeight());
    // The exact comparison works because clamping turns every target of 1 or more into exactly 1.
    if (cb && target == 1) cb();
    if (disappear) StartFade(appear);
}

void AutoBar::BarReachTargetSmoothly(float target, float time, std::function<void()> cb) {
    target = Clamp01(target);
    // Two fills at once would both write the height each frame.
    StopRoutine(co);
    co = StartRoutine(Fill(target * FullHeight(), time, std::move(cb)), "fill");
}

engine::Routine AutoBar::Fill(float to, float time, std::function<void()> cb) {
    const float from = FillHeight();
    // A time of 0 (or an unreadable one) fills at once.
    if (time > 0 && std::isfinite(time)) {
        float t = 0;
        while (t < time) {
            SetFillHeight(from + (to - from) * std::min(t / time, 1.0f));
            co_await engine::NextFrame();
            t += engine::Time::deltaTime();
        }
    }
    SetFillHeight(to);
    // With a full height of 200, a target of 0.96 ends at 192 and counts as full; a bar no taller
    // than 10 counts as full at any target.
    if (std::fabs(to - FullHeight()) <= 10) {
        if (cb) cb();
        StartFade(false);
    }
}

void AutoBar::StartFade(bool appear) {
    StopRoutine("fade");
    StartRoutine(Fade(appear), "fade");
}

engine::Routine AutoBar::Fade(bool appear) {
    isfading = true;
    float countdown = 0.4f;
    for (;;) {
        // 0.16 is the square of the starting 0.4, so alpha runs from 1 towards 0 and slows down on
        // the way: at a countdown of 0.2, alpha is 0.25 and the scale 1.375.
        const float alpha = countdown * countdown / 0.16f;
        if (canvasGroup) canvasGroup->SetAlpha(alpha);
        const float scale = 1 + (1 - alpha) * 0.5f;
        transform()->SetLocalScale({scale, scale, scale});
        countdown -= engine::Time::deltaTime();
        if (!(countdown > 0)) break;
        co_await engine::NextFrame();
    }
    if (!appear) {
        isfading = false;
        gameObject()->SetActive(false);
        co_return;
    }
    co_await engine::Wait(0.2);
    if (canvasGroup) canvasGroup->SetAlpha(1);
    transform()->SetLocalScale({1, 1, 1});
    isfading = false;
}
