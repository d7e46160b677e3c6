/*
 * Runs the delay as a named routine on the indicator, then tweens the alpha of CanvasGroup to 1.
 * Hiding deactivates the object, and OnDisable sets the alpha back to 0 so that the next Show
 * starts invisible.
 */
#include "foundation/ui/WaitTip.h"

#include <stdexcept>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/UiTweens.h"

namespace UI {

namespace {
constexpr double kShowAfter = 1.0;
constexpr float kFadeIn = 0.1f;
constexpr const char* kRoutine = "WaitTip.Show";
}  // namespace

WaitTip& WaitTip::Require() {
    WaitTip* tip = Ins();
    if (!tip) throw std::logic_error("WaitTip: there is no waiting indicator in the scene");
    return *tip;
}

void WaitTip::Show() {
    WaitTip& tip = Require();
    tip.gameObject()->SetActive(true);
    // A repeated Show restarts the delay instead of running a second one: called at 0 s and again
    // at 0.6 s, the fade begins at 1.6 s.
    tip.StopRoutine(kRoutine);
    tip.fade_.Kill();
    tip.StartRoutine(tip.FadeInLater(), kRoutine);
}

void WaitTip::Hide() { Require().gameObject()->SetActive(false); }

engine::Routine WaitTip::FadeInLater() {
    co_await engine::WaitRealtime(kShowAfter);
    if (CanvasGroup) fade_ = engine::UiTweens::Fade(CanvasGroup.get(), 1, kFadeIn);
}

void WaitTip::Awake() {
    ::Singleton<WaitTip>::Awake();
    gameObject()->SetActive(false);
}

void WaitTip::OnDisable() {
    // Deactivation has already ended the delay routine.
    fade_.Kill();
    if (CanvasGroup) CanvasGroup->SetAlpha(0);
}

void WaitTip::Serialize(engine::Fields& f) { f("CanvasGroup", CanvasGroup); }

ENGINE_REGISTER_COMPONENT(WaitTip, "WaitTip");

}  // namespace UI
