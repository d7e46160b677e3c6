#pragma once
// Playing in a window: the game's frames against the real clock, drawn and presented once a frame,
// with the window's mouse, touches and keys as the game's input.

namespace app {

// Opens the window and plays until the player closes it, the game quits, or Ctrl-C or SIGTERM asks it
// to stop; then saves and quits. Returns the exit status: 0 after a good save, 1 when the final save
// failed or, after saying why in one line, when no window can be opened; the start error's status
// when the game cannot start, after saying why on standard error and in the window until the
// player presses OK or closes it.
int RunWindow();

}  // namespace app
