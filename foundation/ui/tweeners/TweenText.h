#pragma once
// Counts a number shown in the object's text, rounded to `digits` decimals.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/tweeners/UITweener.h"

class TweenText : public UITweener {
public:
    float from = 0;
    float to = 0;
    int digits = 0;

    // The number as shown: rounded to `digits` decimals, without trailing zeros.
    static std::string Format(float value, int digits);

    static TweenText* Begin(engine::GameObject* target, float duration, float value);

    void Awake() override;
    void OnUpdate(float factor, bool isFinished) override;
    void Serialize(engine::Fields& f) override;

private:
    engine::Ref<engine::Text> mText;
};
