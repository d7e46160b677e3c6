#pragma once
// Greys its toggle's label while the toggle is off (and, with ChangeSize, makes the toggle lower).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class SetToggleGrey : public engine::Behaviour {
public:
    bool ChangeSize = false;
    engine::Ref<engine::Toggle> _toggle;
    engine::Ref<engine::Text> text;  // of the first child

    void OnValueChange(bool value);

    void Awake() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    int listener_ = 0;
};
