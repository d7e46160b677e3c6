#pragma once
// Times a long tap: after `startDelay` seconds held, a repeat timer restarts every `taskFrequency`
// seconds. No action is attached to the repeats.
#include "engine/core/Behaviour.h"
#include "engine/ui/EventSystem.h"

namespace NuUtil::UI {

class ItemLongTapLoopDoTask : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    float time = -1;
    bool oneTime = false;
    float timer = 0;
    float startDelay = 0.8f;
    float taskFrequency = 0.2f;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void Update() override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace NuUtil::UI
