#pragma once
// A grass tile's tap area: it passes every tap to its tile and plays the catch sound.
#include "engine/core/Behaviour.h"
#include "engine/ui/EventSystem.h"

namespace UI {

class GrassClick : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    static constexpr const char* kSound = "Sound/buchong";
    void OnPointerClick(engine::PointerEventData& data) override;
};

}  // namespace UI
