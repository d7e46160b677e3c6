/*
 * Adds animals to the player's stock and holds the count per kind. Buy checks and takes the price;
 * UnLock grants without one. Both then raise the counts, create and list an owned record, run
 * FollowUp for bars and dialogs, save through Commit, and only then spawn the animal and trigger
 * the events. CountsAgainstLand, OwnedCount and CanOffer work from the same counts to tell whether
 * a kind may still be offered.
 */
#include "world/animals/AnimalInfo.h"

#include <algorithm>
#include <string>

#include "activities/guide/GuideMod.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/localization/LocalizedUtil.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/lands/LandHooks.h"
#include "game/lands/LandMod.h"
#include "world/animals/AnimalHooks.h"
#include "world/animals/ModAnimals.h"

namespace UI {

namespace {

constexpr float kBarsHideSeconds = 0.5f;
constexpr float kDialogDelay = 3.0f;

// The new animal is on the owned list: the coins, the counts and the records reach the store in
// one commit, so a crash keeps all of them or none.
void Commit() {
    if (GameData::Ins()) GameData::Ins()->Save();
    if (LandMod::Ins()) LandMod::Ins()->Save();
    if (ModAnimals::Ins()) ModAnimals::Ins()->SaveLists();
    engine::PlayerPrefs::Save();
}

void CountOne(AnimalInfo& kind) {
    // Both counts stop at INT32_MAX instead of overflowing.
    if (kind.Amount < INT32_MAX) kind.Amount += 1;
    if (LandMod* lands = LandMod::Ins(); lands && lands->TotalPeople() < INT32_MAX)
        lands->SetTotalPeople(lands->TotalPeople() + 1);
}

// The main board's bars and the dialog after a new animal. `ordinary`: a purchase from the animal
// rows, or a grant; otherwise bought for a replacement.
void FollowUp(AnimalInfo& kind, bool ordinary, bool first, const OwnAnimalPtr& record, const std::string* new_name) {
    // With the tutorial done, an ordinary animal gets the naming dialog 3 s later, while a
    // replacement takes the given name at once.
    if (GameData::IsGuideDone) {
        if (!ordinary) {
            if (new_name) record->animal_name = *new_name;
            LandHooks::HideUI(!first, kBarsHideSeconds);
        } else {
            LandHooks::HideUI(false, kBarsHideSeconds);
            AnimalHooks::Rename(kind, first, record, kDialogDelay);
        }
        return;
    }
    LandHooks::HideUI(!first, kBarsHideSeconds);
    if (first) {
        if (new_name) record->animal_name = *new_name;
        AnimalHooks::EarningUp(kind, kDialogDelay);
    } else if (GuideMod* guide = GuideMod::Ins()) {
        // No dialog follows to carry the tutorial's purchase step on.
        guide->OwnedKindBought();
    }
}

}  // namespace

AnimalInfo::AnimalInfo(const Plume::Data::Json::JTokenPtr& record, const AnimalData& data) : Data(data) {
    // A null record, or one that is no object, counts as 0. The value is read as 64 bits so that
    // clamping sees the real number: 3000000000 becomes 2147483647 and -5 becomes 0, both logged.
    const int64_t saved = record && record->IsObject() ? (*record)["Amount"]->OptLong(0) : 0;
    Amount = static_cast<int32_t>(std::clamp<int64_t>(saved, 0, INT32_MAX));
    if (Amount != saved)
        engine::Log::Error("AnimalInfo: saved amount " + std::to_string(saved) + " of kind " +
                           std::to_string(Data.AnimalID) + " clamped to " + std::to_string(Amount));
}

Plume::Data::Json::JObjectPtr AnimalInfo::ToJson() const {
    auto json = Plume::Data::Json::JObject::New();
    json->Add("Amount", Plume::Data::Json::JInt::New(Amount));
    return json;
}

std::string AnimalInfo::GetName(int32_t animalId) {
    return Plume::Localization::LocalizedUtil::T("AnimalName_" + std::to_string(animalId));
}

OperateState AnimalInfo::Buy(bool from_replace, const std::string& new_name) {
    LandMod* lands = LandMod::Ins();
    ModAnimals* animals = ModAnimals::Ins();
    if (!lands || !animals || !GameData::Ins()) {
        engine::Log::Error("AnimalInfo: kind " + std::to_string(Data.AnimalID) +
                           " cannot be bought before the lands and animals are loaded");
        return OperateState::NotEnough;
    }
    // Taken once, so the check and the charge use the same price although the counts change
    // afterwards.
    const BigInteger price = lands->AnimalCost();
    if (!GameData::CoinIsEnough(price)) return OperateState::NotEnough;
    GameData::Ins()->ChangeCoin(-price);
    CountOne(*this);
    LandHooks::DailyTaskProgress("BuyAnimal");
    LandHooks::AchievementProgress("BuyAnimal", Data.AnimalID);
    const OwnAnimalPtr record = animals->GenOwnAnimalInfo(*this);
    animals->AddOwnAnimalList(record);
    // Amount was already raised: 0 before the purchase is 1 here, hence a first animal.
    const bool first = Amount == 1;
    // Must come before Commit: it may write the name into the record that is then saved.
    FollowUp(*this, !from_replace, first, record, &new_name);
    Commit();
    // The animal is stored before it is placed, so a missing template leaves the record intact.
    AnimalHooks::Spawn(Data, true, record);
    EventManage::EarningChange.Trigger();
    return OperateState::CanDo;
}

void AnimalInfo::UnLock(bool from_replace) {
    (void)from_replace;  // every grant is an ordinary one
    ModAnimals* animals = ModAnimals::Ins();
    if (!animals) {
        engine::Log::Error("AnimalInfo: kind " + std::to_string(Data.AnimalID) +
                           " cannot be granted before the animals are loaded");
        return;
    }
    CountOne(*this);
    const OwnAnimalPtr record = animals->GenOwnAnimalInfo(*this);
    animals->AddOwnAnimalList(record);
    // Unlike a purchase, a grant also goes on the rare list.
    animals->AddOwnRareAnimalList(record);
    FollowUp(*this, true, Amount == 1, record, nullptr);
    Commit();
    AnimalHooks::Spawn(Data, true, record);
    EventManage::EarningChange.Trigger();
    EventManage::FinAnimRa.Trigger();
}

bool AnimalInfo::CountsAgainstLand(int32_t animalId) {
    switch (animalId) {
        case 1002: case 1011: case 1016: case 1018: case 1024: case 1028: case 1029: return false;
        // Ids 1032 to 1045 are left out along with the listed ones: 1031 and 1046 count, 1032 and
        // 1045 do not.
        default: return animalId < 1032 || animalId > 1045;
    }
}

int32_t AnimalInfo::OwnedCount(const std::vector<AnimalInfo>& landKinds) {
    // Summed in 64 bits, since two kinds near INT32_MAX would overflow 32; the result is capped.
    int64_t owned = 0;
    for (const AnimalInfo& kind : landKinds)
        if (CountsAgainstLand(kind.Data.AnimalID)) owned += kind.Amount;
    return static_cast<int32_t>(std::min<int64_t>(owned, INT32_MAX));
}

bool AnimalInfo::CanOffer(int32_t ownedCount, int32_t capacity) const {
    if (ownedCount >= capacity) return false;
    // Only a kind with IsRare 1 has its own limit: with MaxAmount 3 it is offered at Amount 2, not
    // at 3.
    return Data.IsRare != 1 || Amount < Data.MaxAmount;
}

}  // namespace UI
