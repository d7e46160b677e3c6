#pragma once
// Where a cast stands: waiting to cast (and through the bite wait), reeling in, landed, lost.
namespace UI {

enum class FishState : int { Wait = 0, Fishing = 1, Get = 2, Lose = 3 };

}  // namespace UI
