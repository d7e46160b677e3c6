#pragma once
// One symbol of the lucky reels, a row of "LuckyGameData": what it pays for one, two and three of a
// kind, its draw weight and its slot on the reel strip.
#include <cstdint>

#include "game/data/ItemType.h"
#include "json/JToken.h"

namespace UI {

struct LuckyGameConfig {
    static constexpr int kSlots = 5;

    UI::ItemType ItemType = UI::ItemType::Coin;
    float Prob = 0;
    float SingleValue = 0, DoubleValue = 0, TripleValue = 0;
    int32_t CalculateWay = 0;
    int32_t Position = 0;

    LuckyGameConfig() = default;
    // Throws std::runtime_error naming the column for a missing, mistyped or out-of-range cell.
    explicit LuckyGameConfig(const Plume::Data::Json::JTokenPtr& row);
};

}  // namespace UI
