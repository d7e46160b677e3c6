#pragma once
#include <cstdint>

namespace NuUtil::Torvo::Scripts::Plugins::Messenger {

// Named message ids; the messenger takes them wherever it takes a number.
enum class MessageId : uint32_t {
    None = 0,
    TouchWrong = 1,
    BlockState = 2,
    GameReStart = 3,
    HintOn = 4,
    TouchBlock = 5,
    ReachEndOfLevel = 6,
    ReStartGame = 7,
    InStartCir = 8,
};

}  // namespace NuUtil::Torvo::Scripts::Plugins::Messenger
