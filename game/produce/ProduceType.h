#pragma once
// The production technologies, by their table numbers (0 and 6 are not used).
#include <array>
#include <string_view>

namespace UI {

enum class ProduceType : int {
    OfflineTimeGain = 1,
    GiftBoxGain = 2,
    AnimalExtraGain = 3,
    EvolveCost = 4,
    DoubleLoveProb = 5,
    MagicalAnimal = 7,
    LandEarning = 8,
    AnimalCost = 9,
    AnimalLoveGain = 10,
    TreasureBoxUpperLimit = 11,
};

// Every type, in ascending number.
inline constexpr std::array<ProduceType, 10> kProduceTypes = {
    ProduceType::OfflineTimeGain, ProduceType::GiftBoxGain,     ProduceType::AnimalExtraGain,
    ProduceType::EvolveCost,      ProduceType::DoubleLoveProb,  ProduceType::MagicalAnimal,
    ProduceType::LandEarning,     ProduceType::AnimalCost,      ProduceType::AnimalLoveGain,
    ProduceType::TreasureBoxUpperLimit,
};

// The enum name ("LandEarning"): the saved document's member and the analytics label.
std::string_view ProduceTypeName(ProduceType type);
// Whether the type lowers a price (G = 1 − gain).
inline bool IsLoweringType(ProduceType type) {
    return type == ProduceType::EvolveCost || type == ProduceType::AnimalCost;
}

}  // namespace UI
