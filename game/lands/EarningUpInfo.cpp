/*
 * Collects the texts and sprites for the earning-up dialog from an animal or a land. Both
 * constructors start from the default one, which puts the localized lead-in into Detail, and then
 * add the percentage. For a land, the type that GlobalData gives for its current evolve level
 * decides both the description line and the mark the dialog shows.
 */
#include "game/lands/EarningUpInfo.h"

#include "foundation/localization/LString.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "game/data/GameData.h"
#include "game/data/GlobalData.h"
#include "game/data/Utils.h"
#include "game/lands/LandInfo.h"
#include "world/animals/AnimalInfo.h"

namespace UI {

using Plume::Localization::LocalizedUtil;
using Plume::Localization::LString;

namespace {

// Evolve levels past this one tell nothing more.
constexpr int32_t kLastDescribedEvolve = 15;

// Animal 7 is looked up under the key "AnimalName_7".
std::string AnimalName(int32_t animalId) { return LocalizedUtil::T("AnimalName_" + std::to_string(animalId)); }

}  // namespace

EarningUpInfo::EarningUpInfo() : Detail(LocalizedUtil::T(LString::MainBoard_Tab_TabButton_LandBtn_CanUpgrade_Des_UpgradeDes)) {}

EarningUpInfo::EarningUpInfo(const AnimalInfo& animal) : EarningUpInfo() {
    Icon = GameData::GetAnimalIcon(animal.Data.AnimalID);
    Name = AnimalName(animal.Data.AnimalID);
    Level = "";
    // Appended to the lead-in, not replacing it. The evolve type and the land description keep
    // their defaults, which tells the dialog that no land is involved.
    Detail += std::to_string(Utils::ToPercent(GameData::BaseAnimalGain)) + "%";
}

EarningUpInfo::EarningUpInfo(const LandInfo& land) : EarningUpInfo() {
    const int32_t e = land.EvolveLevel;
    GlobalData* global = GlobalData::Ins();
    const int32_t type = global ? global->GetCurType(land.Data.ID, e) : 0;
    LandLevelDes = GetCurDes(land, static_cast<LandEvoType>(type));
    Icon = GameData::GetLandIcon(land.Data.ID);
    if (global) Unlock_animal = GameData::GetAnimalIcon(global->GetCurAnimalId(land.Data.ID, e));
    Name = land.Name();
    Level = "LV." + std::to_string(e);
    // The old Detail goes in as {0}, before the assignment replaces it. With "Income" and 50 the
    // result is "Income <color=red>50%</color>".
    Detail = Plume::Localization::StringFormat::Format(
        "{0} <color=red>{1}%</color>", {Detail, std::to_string(Utils::ToPercent(land.EvolveRate()))});
    _LandEvoType = static_cast<LandEvoType>(type);
}

std::optional<std::string> EarningUpInfo::GetCurDes(const LandInfo& land, LandEvoType type) {
    const int32_t e = land.EvolveLevel;
    // Level 15 still gets its line; level 16 returns none, whatever the type.
    if (e > kLastDescribedEvolve) return std::nullopt;
    GlobalData* global = GlobalData::Ins();
    switch (type) {
        case LandEvoType::AnimalUnlock:
            // Without GlobalData the line ends after the localized words, with no animal name.
            return LocalizedUtil::T(LString::unlock_1) + (global ? AnimalName(global->GetCurAnimalId(land.Data.ID, e)) : "");
        case LandEvoType::LandEvoChange: return LocalizedUtil::T(LString::UI_EARNINGUPINF_GETCURDES_1);
        case LandEvoType::MaxAnimalNum:
            // An extra of 2 puts "+2" after the localized words; without GlobalData it reads "+0".
            return LocalizedUtil::T(LString::dwsx_1) + "+" +
                   std::to_string(global ? global->GetCurLandExtraAdd(land.Data.ID, e) : 0);
        default: return std::nullopt;
    }
}

}  // namespace UI
