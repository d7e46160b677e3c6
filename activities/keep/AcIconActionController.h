#pragma once
// Selects one icon of the activity centre at a time; the icons' taps are bound to ChooseOne in the
// template (by the icon's path under the dialog).
#include <string>
#include <vector>

#include "activities/keep/AcIconAction.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class AcIconActionController : public engine::Behaviour, public IEventReceiver {
public:
    std::vector<engine::Ref<AcIconAction>> acIconActions;
    engine::Ref<AcIconAction> currentChoose;

    // Nothing when the icon is not listed or already selected; else the old icon is left and the
    // new one selected.
    void ChooseOne(AcIconAction* icon);

    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
};

}  // namespace UI
