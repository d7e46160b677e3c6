#pragma once
// Types the localized text of its object's text key into its text each time the object is enabled:
// emptied, then typed in over 1 s after a 0.2 s delay, rich-text tags kept whole.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

class TyperEffect : public engine::Behaviour {
public:
    engine::Ref<engine::Text> tipText;

    void Awake() override;
    void OnEnable() override;

private:
    engine::Tweener typing_;
};
