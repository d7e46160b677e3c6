/*
 * Maps item types to their names through a table whose order must follow the numbers of the enum.
 */
#include "game/data/ItemType.h"

namespace UI {

std::string_view ItemTypeName(ItemType type) {
    static constexpr std::string_view kNames[kItemTypeCount] = {
        "Coin", "Love", "Power", "Diamond", "FishTimes", "AnimalIntPower", "Chip", "GoldenKey", "ADTicket"};
    const auto n = static_cast<int>(type);
    return n >= 0 && n < kItemTypeCount ? kNames[n] : std::string_view();
}

}  // namespace UI
