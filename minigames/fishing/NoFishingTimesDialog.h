#pragma once
// A small out-of-times notice that leads to the fishing-times recovery.
#include "foundation/ui/tweeners/EventDelegate.h"
#include "foundation/ui/UIBehaviour.h"

namespace UI {

class NoFishingTimesDialog : public PlumeUI::UIBehaviour, public ::IEventReceiver {
public:
    // The template's buttons, by method name.
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
    static constexpr const char* kTemplate = "UI/NoFishingTimesDialog";

    static void Show();
    void Back();
    void Get();
};

}  // namespace UI
