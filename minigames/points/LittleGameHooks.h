#pragma once
// What the world buttons ask of the festival: whether it runs now, and adding one festival candy.
// The festival's module sets these at start; until then the candy is logged (once) and the
// festival runs while the game clock has started it (ChristmasMod).
#include <functional>

namespace UI {

struct LittleGameHooks {
    static inline std::function<void()> CandyAdd;
    static inline std::function<bool()> IsChristmasStart;

    static void AddCandy();
    static bool ChristmasStarted();
};

}  // namespace UI
