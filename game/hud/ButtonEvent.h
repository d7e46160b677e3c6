#pragma once
// Binds its object's button to a method of a component of the same template, by name: what the
// boards' templates use to say which button calls which handler.
//
//   { "type": "ButtonEvent", "fields": { "onClick": { "target": {"path": "", "index": 0},
//                                                      "method": "ShowSettingDialog" } } }
#include "engine/core/Behaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class ButtonEvent : public engine::Behaviour {
public:
    EventDelegate onClick;

    void Awake() override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
