#pragma once
// The full-screen black layer for fades between boards. It lives in the scene, inactive except
// while a fade runs.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "foundation/modules/Singleton.h"

namespace UI {

class Black : public ::Singleton<Black> {
public:
    // From black to clear over `duration`, then inactive, then onFadeIn. Stops a running fade first.
    // Both fades throw std::logic_error without a black layer in the scene.
    static engine::Sequence FadeIn(float duration, std::function<void()> onFadeIn = nullptr);
    // To black over half of `duration`, onFadeOut, back to clear over the other half, then inactive,
    // then onFadeIn.
    static engine::Sequence FadeOutIn(float duration, std::function<void()> onFadeOut = nullptr,
                                      std::function<void()> onFadeIn = nullptr);

    engine::Ref<engine::CanvasGroup> CanvasGroup;

    void Awake() override;
    void Serialize(engine::Fields& f) override;

private:
    static Black& Require();
    // Stops the running fade and shows the layer at `alpha`.
    void Begin(float alpha);
    engine::Tweener FadeTo(float alpha, float duration);
    std::function<void()> Finish(std::function<void()> onFadeIn);

    engine::Sequence s;
};

}  // namespace UI
