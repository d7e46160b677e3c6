#pragma once
// The shipped tables the game cannot start without. They are read before the saved game is opened:
// one that is missing or does not read as JSON stops the start, so that nothing saved is ever
// checked (and clamped) against a table that failed to load.
#include <optional>
#include <string>
#include <vector>

namespace Game {

struct GameTables {
    // The tables every start loads, by resource name.
    static const std::vector<std::string>& Required();
    // Why the start cannot go on ("the game's data file resources/Config.json cannot be read (...);
    // the saved game is untouched"), or nothing when every required table, and every other JSON file
    // at the top of the resources folder, reads.
    static std::optional<std::string> Check();
};

}  // namespace Game
