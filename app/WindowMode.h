#pragma once
// Playing in a window: the game's frames against the real clock, drawn and presented once a frame,
// with the window's mouse, touches and keys as the game's input.

namespace app {

// Opens the window and plays until the player closes it or the game quits. Returns the exit status:
// 1, after saying why in one line, when no window can be opened.
int RunWindow();

}  // namespace app
