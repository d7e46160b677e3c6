#pragma once
// What a call into a part of the game that is not built yet does: it says so in the log, once per
// call, and changes nothing.
#include <string>
#include <string_view>

#include "engine/services/Log.h"

namespace Game {

inline void NotBuiltYet(std::string_view what) { engine::Log::Info(std::string(what) + " is not built yet"); }

}  // namespace Game
