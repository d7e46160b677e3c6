#pragma once
// Fades a canvas group: the object's own, else the first in its children, else one added to it.
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "foundation/ui/tweeners/TweenValue.h"

class TweenCanvasGroupAlpha : public TweenValue<float> {
public:
    TweenCanvasGroupAlpha() {
        from = 1;
        to = 1;
    }

    float value() override { return group()->alpha(); }
    void SetValue(const float& alpha) override { group()->SetAlpha(alpha); }

    static TweenCanvasGroupAlpha* Begin(engine::GameObject* target, float duration, float alpha) {
        return BeginTo<TweenCanvasGroupAlpha>(target, duration, alpha);
    }

private:
    engine::CanvasGroup* group();
    engine::Ref<engine::CanvasGroup> mGroup;
};
