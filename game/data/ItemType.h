#pragma once
// The kind of a cost or a reward.
#include <cstdint>
#include <string_view>

namespace UI {

enum class ItemType : int32_t {
    Coin = 0,
    Love = 1,
    Power = 2,
    Diamond = 3,
    FishTimes = 4,
    AnimalIntPower = 5,
    Chip = 6,
    GoldenKey = 7,
    ADTicket = 8,
};

inline constexpr int kItemTypeCount = 9;

// The enum name ("Coin", "ADTicket"); "" for a number outside the enum.
std::string_view ItemTypeName(ItemType type);
inline bool IsItemType(int64_t number) { return number >= 0 && number < kItemTypeCount; }

}  // namespace UI
