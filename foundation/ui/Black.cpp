/*
 * Runs full-screen fades as one sequence on the singleton layer. Each static fade finds the layer
 * and calls Begin, which kills the previous sequence and activates the object. It then appends its
 * alpha tweens and the callback from Finish to the shared member s, and returns that sequence.
 */
#include "foundation/ui/Black.h"

#include <stdexcept>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

namespace UI {

Black& Black::Require() {
    Black* black = Ins();
    if (!black) throw std::logic_error("Black: there is no black layer in the scene");
    return *black;
}

void Black::Begin(float alpha) {
    s.Kill();
    gameObject()->SetActive(true);
    if (CanvasGroup) CanvasGroup->SetAlpha(alpha);
    s = engine::Tweens::NewSequence();
}

engine::Tweener Black::FadeTo(float alpha, float duration) {
    if (CanvasGroup) return engine::UiTweens::Fade(CanvasGroup.get(), alpha, duration);
    // Without a canvas group, a tween that changes nothing takes the same time, so the sequence's
    // callbacks keep their timing.
    return engine::Tweens::To<float>([] { return 0.0f; }, [](const float&) {}, 0.0f, duration);
}

std::function<void()> Black::Finish(std::function<void()> onFadeIn) {
    // Held by Ref instead of capturing this: if the layer is gone by the end, hiding is skipped
    // and onFadeIn still runs.
    engine::Ref<engine::GameObject> layer(gameObject());
    return [layer, onFadeIn = std::move(onFadeIn)] {
        // Hidden before onFadeIn is called, so that a new fade started in there is not switched
        // off again by this callback.
        if (engine::GameObject* go = layer.get()) go->SetActive(false);
        if (onFadeIn) onFadeIn();
    };
}

engine::Sequence Black::FadeIn(float duration, std::function<void()> onFadeIn) {
    Black& black = Require();
    black.Begin(1);
    black.s.Append(black.FadeTo(0, duration)).AppendCallback(black.Finish(std::move(onFadeIn)));
    return black.s;
}

engine::Sequence Black::FadeOutIn(float duration, std::function<void()> onFadeOut, std::function<void()> onFadeIn) {
    Black& black = Require();
    black.Begin(0);
    black.s.Append(black.FadeTo(1, duration / 2));
    // Sits between the two halves, when the layer is fully black: with a duration of 1 it runs at
    // 0.5 s.
    black.s.AppendCallback([onFadeOut = std::move(onFadeOut)] {
        if (onFadeOut) onFadeOut();
    });
    black.s.Append(black.FadeTo(0, duration / 2)).AppendCallback(black.Finish(std::move(onFadeIn)));
    return black.s;
}

void Black::Awake() {
    ::Singleton<Black>::Awake();
    gameObject()->SetActive(false);
}

void Black::Serialize(engine::Fields& f) { f("CanvasGroup", CanvasGroup); }

ENGINE_REGISTER_COMPONENT(Black, "Black");

}  // namespace UI
