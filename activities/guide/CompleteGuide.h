#pragma once
// The tutorial's last overlay: opening it finishes the tutorial (saved at once); its button closes
// it and brings in the main board's remaining buttons.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/ui/AnimBackBtn.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI::Guide {

class CompleteGuide : public PlumeUI::UIBehaviour, public ::IEventReceiver {
public:
    engine::Ref<AnimBackBtn> backBtn;

    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void OnClick();

    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    void RevealBoard();
    bool clicked_ = false;
    bool revealed_ = false;
};

}  // namespace UI::Guide
