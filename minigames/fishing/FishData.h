#pragma once
// The fishing tables' records: a fish of "FishData", the rarity weights of a throw of "FishRate" and
// the fish of a map area of "LandFishData". Enum columns hold numbers.
#include <cstdint>
#include <string>
#include <vector>

#include "json/JToken.h"

namespace UI {

// A map area's number (the land id), as the park's areas count them.
using MapArea = int32_t;

enum class FishType : int32_t { Fish = 0, Box = 1, Seaweed = 2 };
enum class AwardType : int32_t { Diamond = 0, Coins = 1, Heart = 2, Key = 3 };
enum class ThrowType : int32_t { Normal = 0, Prefect = 1 };

// Each constructor throws std::runtime_error naming the column for a missing, mistyped or
// out-of-range cell.
struct FishData {
    int32_t ID = 0;
    UI::FishType FishType = UI::FishType::Fish;
    int32_t Rare = 1;
    UI::AwardType AwardType = UI::AwardType::Diamond;
    float MinLength = 0, MaxLength = 0;
    float MinValue = 0, MaxValue = 0;
    bool WheGol = false;  // a golden fish
    std::string name;     // text key, picture name and handbook entry name

    FishData() = default;
    explicit FishData(const Plume::Data::Json::JTokenPtr& row);
};

struct FishRateData {
    static constexpr int kStars = 9;
    UI::ThrowType ThrowType = UI::ThrowType::Normal;
    std::vector<int32_t> weights;  // weight k-1 belongs to rarity k

    FishRateData() = default;
    explicit FishRateData(const Plume::Data::Json::JTokenPtr& row);
    // A rarity drawn by the weights from engine::Random::Default(); 1 when every weight is 0.
    int32_t GetStarByRandom() const;
};

struct LandFishData {
    UI::MapArea MapArea = 0;
    std::vector<int32_t> FishIds;

    LandFishData() = default;
    explicit LandFishData(const Plume::Data::Json::JTokenPtr& row);
};

}  // namespace UI
