#pragma once
// One of the four jars of the insect game's prize stage.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace UI {

class BuChongGameDialog;

class GlassClick : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    int i = 0;
    engine::Ref<BuChongGameDialog> gameDialog;

    void OnPointerClick(engine::PointerEventData& data) override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
