#pragma once
// The time-out screen of both world mini-games: its button gives the camera back and closes this
// screen and the game beneath it (once: later taps close nothing more).
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class FanPaiFailDialog : public PlumeUI::UIBehaviour, public ::IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/FanPaiFailDialog";

    static void Show();
    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void Back();

    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    bool done_ = true;
};

}  // namespace UI
