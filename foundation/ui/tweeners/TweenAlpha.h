#pragma once
// Fades the object's UI graphic (or the first one in its children), keeping its red, green and blue.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/tweeners/TweenValue.h"

class TweenAlpha : public TweenValue<float> {
public:
    TweenAlpha() {
        from = 1;
        to = 1;
    }
    // Switches the graphic off while the alpha is at or below 0.
    bool AutoDisableByAlpha = true;

    float value() override;
    void SetValue(const float& alpha) override;

    static TweenAlpha* Begin(engine::GameObject* target, float duration, float alpha) {
        return BeginTo<TweenAlpha>(target, duration, alpha);
    }

    void Serialize(engine::Fields& f) override;

private:
    engine::Graphic* graphic();
    engine::Ref<engine::Graphic> mGraphic;
};
