#include "client/account/ServiceTips.h"

#include <stdexcept>

#include "engine/services/Log.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/WaitTip.h"

namespace GameClient::ServiceTips {

void Toast(const std::string& text) {
    try {
        UI::CommonTip::Show(text);
    } catch (const std::logic_error&) {
        // The text is not logged: a service's message may say anything.
        engine::Log::Warning("a toast could not be shown: no toast stack");
    }
}

void ShowWait() {
    if (UI::WaitTip::Ins()) UI::WaitTip::Show();
}

void HideWait() {
    if (UI::WaitTip::Ins()) UI::WaitTip::Hide();
}

}  // namespace GameClient::ServiceTips
