#pragma once
// Plays the click effect on every click of its button.
#include "engine/core/Behaviour.h"
#include "engine/ui/EventSystem.h"

namespace UI {

class AutoAudioBtn : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    static constexpr const char* kClickClip = "Audio/click";

    // The effect player plays "Audio/click". Throws std::logic_error without an audio manager.
    void OnPointerClick(engine::PointerEventData& data) override;
};

}  // namespace UI
