#pragma once
// A click shows (`state` true) or hides the target object.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

class UIButtonActivate : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> target;
    bool state = true;

    void OnPointerClick(engine::PointerEventData& data) override;
    void Serialize(engine::Fields& f) override;
};
