#pragma once
// What the earning-up dialog shows: after an evolve, the land's new evolve level, its payout rise and
// what the evolve brought; after a new animal, the animal's earning bonus.
#include <optional>
#include <string>

#include "engine/resources/Sprite.h"
#include "game/lands/LandEvoType.h"

namespace UI {

class AnimalInfo;
class LandInfo;

class EarningUpInfo {
public:
    engine::SpriteRef Icon;
    engine::SpriteRef Unlock_animal;
    std::string Name;
    std::string Level;
    std::string Detail;
    // None above evolve level 15 or for a type that brings nothing to tell.
    std::optional<std::string> LandLevelDes;
    LandEvoType _LandEvoType = LandEvoType::None;

    EarningUpInfo();
    explicit EarningUpInfo(const AnimalInfo& animal);
    // Right after an evolve, with the land at its new evolve level.
    explicit EarningUpInfo(const LandInfo& land);

    // The description line of what evolve level E of the land brings.
    static std::optional<std::string> GetCurDes(const LandInfo& land, LandEvoType type);
};

}  // namespace UI
