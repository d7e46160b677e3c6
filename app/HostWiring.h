#pragma once
// Puts the simulated phone behind the engine's native seam, as the phone application would be.
#include <string>

namespace app {

// Installs the simulated phone once per process; later calls keep the one installed.
void WireHost();
// Makes the phone raise a named event ("Config.Update", "IAP.Update", "IAP.Result", "User.Logout")
// with the text of a JSON object; false when the game has not registered for events.
bool RaiseHostEvent(const std::string& name, const std::string& content);

}  // namespace app
