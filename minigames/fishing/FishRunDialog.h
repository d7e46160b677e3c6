#pragma once
// The fish got away; closing lets the fishing screen cast again.
#include "foundation/ui/tweeners/EventDelegate.h"
#include "foundation/ui/UIBehaviour.h"

namespace UI {

class FishRunDialog : public PlumeUI::UIBehaviour, public ::IEventReceiver {
public:
    // The template's buttons, by method name.
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
    static constexpr const char* kTemplate = "UI/FishRunDialog";

    static void Show();
    void Back();
    void OnUIClose() override;

private:
    bool closed_ = false;
};

}  // namespace UI
