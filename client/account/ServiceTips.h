#pragma once
// The toast and the waiting indicator as the maker's service clients use them: a scene without a
// toast stack or an indicator (a test, a console start) shows nothing rather than failing the call.
#include <string>

namespace GameClient::ServiceTips {

void Toast(const std::string& text);
void ShowWait();
void HideWait();

}  // namespace GameClient::ServiceTips
