/*
 * Shows a toast on one reused instance. Show spawns it through the ModTip stack when there is none
 * and hands the text to Play, which makes the toast transparent, kills the running sequence and
 * builds a new one. Fade in, hold and fade out follow each other, with the rise laid over their
 * start; the last callback deactivates the object, leaving it for the next Show.
 */
#include "foundation/ui/CommonTip.h"

#include <stdexcept>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/ModTip.h"

namespace UI {

namespace {
constexpr float kFadeIn = 0.2f;
constexpr float kHold = 1.2f;
constexpr float kFadeOut = 0.6f;
constexpr float kRise = 0.4f;
}  // namespace

void CommonTip::Show(const std::string& text) {
    if (!Ins()) {
        ModTip* stack = ModTip::Ins();
        if (!stack) throw std::logic_error("CommonTip.Show: there is no toast stack");
        stack->Spawn("UI/CommonTip");
        if (!Ins()) throw std::runtime_error("CommonTip.Show: \"UI/CommonTip\" carries no CommonTip");
    }
    Ins()->Play(text);
}

void CommonTip::Play(const std::string& text) {
    gameObject()->SetActive(true);
    if (content) content->SetText(text);
    if (canvasGroup) canvasGroup->SetAlpha(0);
    _se.Kill();

    // The toast's place is the origin of the toast stack's canvas (its centre).
    engine::Transform* parent = transform()->parent();
    // The parent's position and transform are read just below, so its placement is synced first.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(parent)) rect->SyncPlacement();
    const engine::Vector3 origin = parent ? parent->position() : engine::Vector3();
    const engine::Vector3 below(0, -riseDistance, 0);
    // TransformPoint applies the canvas scale: with a riseDistance of 120 and an unrotated parent
    // at scale 0.5, the rise starts 60 world units below the origin.
    const engine::Vector3 start = parent ? parent->TransformPoint(below) : below;
    // Has to precede the move tween, which takes the current position as its end; a toast
    // interrupted in mid-rise would otherwise settle too low.
    transform()->SetPosition(origin);

    engine::Ref<engine::GameObject> self(gameObject());
    _se = engine::Tweens::NewSequence();
    if (canvasGroup) {
        _se.Append(engine::UiTweens::Fade(canvasGroup.get(), 1, kFadeIn));
    } else {
        // Stands in for the missing fade, so the whole toast still lasts 0.2 + 1.2 + 0.6 = 2 s.
        _se.AppendInterval(kFadeIn);
    }
    _se.AppendInterval(kHold);
    if (canvasGroup) {
        _se.Append(engine::UiTweens::Fade(canvasGroup.get(), 0, kFadeOut));
    } else {
        _se.AppendInterval(kFadeOut);
    }
    _se.AppendCallback([self] {
        if (engine::GameObject* go = self.get()) go->SetActive(false);
    });
    // From: starts at the given place and ends where the toast stands now.
    _se.Insert(0, engine::Tweens::Move(transform(), start, kRise).From());
}

void CommonTip::Serialize(engine::Fields& f) {
    f("canvasGroup", canvasGroup);
    f("content", content);
    f("riseDistance", riseDistance);
}

ENGINE_REGISTER_COMPONENT(CommonTip, "CommonTip");

}  // namespace UI
