#pragma once
// A dialog part that replays the object's tweeners from their start each time the dialog is shown,
// so a pooled dialog opens with its entrance animation again.
#include "foundation/ui/UIBehaviour.h"

namespace UI {

class TweenOnUIShow : public PlumeUI::UIBehaviour {
public:
    void OnUIShow(const PlumeUI::UIArgs& args) override;
};

}  // namespace UI
