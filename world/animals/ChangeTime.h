#pragma once
// The board's outing speed button: x1, x2, x3 for the run to a marker and its action.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class ChangeTime : public engine::Behaviour, public IEventReceiver {
public:
    engine::Ref<engine::Text> TimeScaleShow;

    void OnTimeChangeClick();
    void Refresh();

    void Start() override;
    void OnEnable() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
};

}  // namespace UI
