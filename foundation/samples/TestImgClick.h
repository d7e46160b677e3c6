#pragma once
// A click probe: a click on its node logs "Click test".
#include "engine/core/Behaviour.h"
#include "engine/ui/EventSystem.h"

class TestImgClick : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& data) override;
};
