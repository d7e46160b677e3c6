#pragma once
// Tints the object's UI graphic (the first one in its children when the object has none).
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/tweeners/TweenValue.h"

class TweenColor : public TweenValue<engine::Color> {
public:
    TweenColor() {
        from = engine::Color::white;
        to = engine::Color::white;
    }

    engine::Color value() override;
    void SetValue(const engine::Color& color) override;

    static TweenColor* Begin(engine::GameObject* target, float duration, const engine::Color& color) {
        return BeginTo<TweenColor>(target, duration, color);
    }

private:
    engine::Graphic* graphic();
    engine::Ref<engine::Graphic> mGraphic;
};
