#pragma once
// Where a world mini-game's screen stands: the clock runs only in Gaming.
namespace UI {

enum class Gamestate : int { Gaming = 0, TimeOut = 1, Pause = 2, Win = 3 };

}  // namespace UI
