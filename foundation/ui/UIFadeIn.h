#pragma once
// A dialog part that fades the screen in from black when its dialog is shown, or only when the
// dialog comes back from under a covering page.
#include "foundation/ui/UIBehaviour.h"

namespace UI {

class UIFadeIn : public PlumeUI::UIBehaviour {
public:
    bool onlyOnResume = false;

    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void OnUIResume(bool fromCover) override;
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
