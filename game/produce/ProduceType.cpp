/*
 * Turns a technology's number into its fixed name; the names are part of the save format, so
 * changing one leaves the old record unfound and the technology back at level 0.
 */
#include "game/produce/ProduceType.h"

namespace UI {

std::string_view ProduceTypeName(ProduceType type) {
    switch (type) {
        case ProduceType::OfflineTimeGain: return "OfflineTimeGain";
        case ProduceType::GiftBoxGain: return "GiftBoxGain";
        case ProduceType::AnimalExtraGain: return "AnimalExtraGain";
        case ProduceType::EvolveCost: return "EvolveCost";
        case ProduceType::DoubleLoveProb: return "DoubleLoveProb";
        case ProduceType::MagicalAnimal: return "MagicalAnimal";
        case ProduceType::LandEarning: return "LandEarning";
        case ProduceType::AnimalCost: return "AnimalCost";
        case ProduceType::AnimalLoveGain: return "AnimalLoveGain";
        case ProduceType::TreasureBoxUpperLimit: return "TreasureBoxUpperLimit";
    }
    // Reached by a number cast to the enum that has no name, such as 6.
    return "";
}

}  // namespace UI
