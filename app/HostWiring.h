#pragma once
// Puts the simulated phone behind the engine's native seam, as the phone application would be.
namespace app {

// Installs the simulated phone once per process; later calls keep the one installed.
void WireHost();

}  // namespace app
