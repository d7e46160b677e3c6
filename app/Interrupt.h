#pragma once
// Ctrl-C and SIGTERM while the game runs in a window, a console or a script: the handler only notes
// the signal; the window's frame loop, the command loop and `wait` see it, stop, and the game then
// saves and quits as `quit` does.
namespace app {

// Installs the handlers (without SA_RESTART, so a read of standard input is cut short).
void InstallInterruptHandlers();
// The signal that asked the game to stop, 0 while none did.
int InterruptSignal();
inline bool Interrupted() { return InterruptSignal() != 0; }
// For tests: forgets a signal seen.
void ClearInterrupt();

}  // namespace app
