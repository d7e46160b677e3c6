#pragma once
// Plays the click effect on every click of its button.
#include "engine/core/Behaviour.h"

namespace UI {

class AutoAudioBtn : public engine::Behaviour {
public:
    static constexpr const char* kClickClip = "Audio/click";

    // The click of the button on this object: the effect player plays "Audio/click". Throws
    // std::logic_error without an audio manager.
    void OnPointerClick();
};

}  // namespace UI
