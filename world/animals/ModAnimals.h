#pragma once
// The animals' data module: a record for every owned animal (and a second list of the rare ones),
// the interaction power that the close-up board spends, the outing countdowns that survive a
// restart, the unique-id counter, and what the rest of the game asks about the owned animals.
//
// The two lists and the counter live in the plain preference store ("str_own_animals",
// "str_rare_animals", "UniqueIntId"); the power and the time of the last save are named saved
// values in the encrypted store. A damaged list never stops the load: its text is kept under the
// list's key with ".damaged" appended, and the load goes on (see Load).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/modules/BaseMod.h"
#include "foundation/modules/ESFloat.h"
#include "foundation/modules/ESLong.h"
#include "game/data/GameEvent.h"
#include "game/lands/AnimalData.h"
#include "world/animals/AnimalInfo.h"
#include "world/animals/MagicalAnimalData.h"
#include "world/animals/MagicalAnimalInfo.h"
#include "world/animals/OwnAnimalInfo.h"

namespace UI {

enum class MAnimalBuffType : int {
    AllLandIncomeUp = 1,
    AdTicketGetTime = 2,
    CoinBoxUp = 3,
    LoveBoxUp = 4,
    DiamondOutout = 5,
    AllAnimalLoveUp = 6,
};

class ModAnimals : public BaseMod<ModAnimals> {
public:
    static constexpr std::string_view ALL_ANIMALS_LIST = "str_own_animals";
    static constexpr std::string_view Rare_ANIMALS_LIST = "str_rare_animals";
    static constexpr std::string_view MAGICAL_ANI_SAVE_DATA = "str_mag_ani_save_data";
    static constexpr std::string_view kUniqueIdKey = "UniqueIntId";
    static constexpr std::string_view kDamagedSuffix = ".damaged";
    static constexpr float kMaxPower = 100.0f;
    static constexpr float kPowerPeriod = 30.0f;  // seconds a power point takes

    void Load() override;
    void Save() override;
    // Adds its steps to the clock, its rewards (interaction power, fragments) and the love buff.
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // Resuming counts the time spent paused: outings run down and power regenerates.
    void OnApplicationPause(bool paused) override;

    // --- records and lists ---
    // The owned records sorted by SortOwnAnimal (the stored list keeps its insertion order).
    std::vector<OwnAnimalPtr> Own_Animals() const { return SortOwnAnimal(); }
    std::vector<OwnAnimalPtr> SortOwnAnimal() const;
    const std::vector<OwnAnimalPtr>& own_animals() const { return own_animals_; }
    const std::vector<OwnAnimalPtr>& rare_animals() const { return rare_animals_; }
    // The first and last record in insertion order; none when nothing is owned.
    OwnAnimalPtr FirstOne() const { return own_animals_.empty() ? nullptr : own_animals_.front(); }
    OwnAnimalPtr LastOne() const { return own_animals_.empty() ? nullptr : own_animals_.back(); }
    // A new record of the kind with a fresh unique id; not added to any list.
    OwnAnimalPtr GenOwnAnimalInfo(const AnimalInfo& kind) const;
    void AddOwnAnimalList(OwnAnimalPtr record);
    void AddOwnRareAnimalList(OwnAnimalPtr record);
    // Removes that very record from the owned list and tells the park (AnimalDeleteSelf with its
    // unique id); a record not in the list does nothing.
    void DeleteOneAnimal(const OwnAnimalPtr& record);
    // The counter of unique ids in the plain store (0 when none is stored).
    static int32_t UniqueIntId();
    static void SetUniqueIntId(int32_t value);
    static void ModifyOneAnimalName(OwnAnimalInfo& record, std::string name) { record.animal_name = std::move(name); }
    static void ModifyOneAnimalLikability(OwnAnimalInfo& record, float value) { record.likability = value; }
    void SetOneAnimalLikability(int32_t uniqueId, float value);
    // The outing's reward was taken: no outing on every owned record of that unique id.
    void SetOneAnimalPlayOver(const OwnAnimalInfo& record);
    int32_t GetCurPlayAnimalNum() const;
    std::vector<OwnAnimalPtr> GetSameOneAnimal(int32_t animalId) const;
    bool IsOneRareAnimalUnlock(int32_t animalId) const;
    bool IsOneRareAnimalUnlock(const AnimalInfo& kind) const { return IsOneRareAnimalUnlock(kind.Data.AnimalID); }
    // The kinds that could still take an animal: the unlocked kinds of every unlocked land below its
    // capacity, lands in the order of the land map.
    static std::vector<AnimalInfo*> GetCurCanReplaceAnimals();
    // Candidates to replace `delete_one`: one record per other kind, neither magical nor rare, whose
    // kind is unlocked on its land; in the order each kind first occurs in the owned list.
    std::vector<OwnAnimalPtr> GetChooseNextAnimals(const OwnAnimalInfo& delete_one) const;
    // The "AnimalData" table by AnimalID (read at load).
    const std::map<int32_t, AnimalData>& AnimalDataDict() const { return animalDataDict_; }

    // Writes both lists to the plain store (not committed); for the operations that commit the
    // owned animals together with the coins and lands.
    void SaveLists() const;

    // --- power ---
    // The interaction power, 0 to 100 (100 before Load).
    float PowerValue() const;
    // Stores the value clamped: above 100 becomes 100, 0 or below (or NaN) becomes 0.
    void SetPowerValue(float value);
    void AddPower(int addV) { SetPowerValue(PowerValue() + static_cast<float>(addV)); }
    // Raised with (old, new) whenever the power is set.
    GameEvent<float, float> PowerValueChange;
    // Seconds until the next power point (0 before Load).
    float NextPowerLeftTime() const { return nextPowerLeftTime_; }

    // --- buffs ---
    // The product of the owned animals' likability buffs (percent / 100); 1 when none is owned;
    // at most the largest float.
    float GetAllAnimalBuff() const;
    // 24 x the whole part of GetAllAnimalBuff, from 0 to the int32 maximum.
    int32_t LoveAmountPerMinute() const;

    // --- magical animals ---
    // The magical table, the saved magical list (or a fresh one on the first start) and the
    // runtime list; then the ad-ticket routine starts.
    void ReadMagicAnimalInfoTable();
    // Writes the saved magical list to the plain store (not committed).
    void SaveMagicAnimals();
    // Rebuilds Mag_Animals from the table rows and the saved state, in table order.
    void BuildMagicAnimal();
    // One magical animal id drawn uniformly, locked or not; 0 when the table is empty.
    int32_t GetOneMagicAnimalRandom() const;
    // Adds fragments (keeping the flag and the name); an id without saved state is ignored.
    void AddMagicalAnimalFragment(int32_t animalId, int32_t fragmentNum);
    int32_t GetCurMagicAnimalFragment(int32_t animalId) const;
    bool GetCurMagicAnimIsUnlock(int32_t animalId) const;
    void SetCurMagicAnimalUnlock(int32_t animalId);
    void SetCurMaicAniName(int32_t animalId, const std::string& newName);
    bool IsMagicAnimal(int32_t animalId) const { return magical_ani_save_data.count(animalId) > 0; }
    // The summed buff of the unlocked magical animals of a buff type, truncated toward zero.
    int32_t GetCurUnlockMagicalAnimBuff(int type) const;
    // The daily diamonds of the unlocked diamond animals, one change per animal.
    void CheckDiamondAnimal();
    // One pass of the ad-ticket routine: at most one ticket per unlocked animal whose period has
    // passed since its stamp (the routine runs it every 60 s).
    void CheckAdTicketOnce();
    // Whether an animal could be bought now: coins for the next one and room on an unlocked land.
    bool IsShowRedPointForAnimal() const;

    // The runtime magical animals, in table order (rebuilt by BuildMagicAnimal).
    std::vector<MagicalAnimalInfo> Mag_Animals;
    // The table rows by row key, in table order.
    std::vector<std::pair<int32_t, MagicAnimalContent>> MagicAnimalDict;
    // The live saved state and its saved image, by animal id.
    std::map<int32_t, MagicalAnimalData> magical_ani_data;
    std::map<int32_t, std::string> magical_ani_save_data;

    // The game-clock seconds the module counts with (the device clock without the game clock).
    static int64_t Now();

private:
    // The stored list of a key, or nothing when it is not stored. An unreadable text is kept under
    // the backup key (logged) and reads as `damaged`; records without a numeric key are skipped.
    std::vector<OwnAnimalPtr> ReadList(std::string_view key, bool& stored, bool& damaged) const;
    void RebuildFromLands();
    void MendUniqueIds();
    void ReadAnimalTable();
    // Counts `away` seconds: power regenerates whole periods, running outings run down.
    void CountTimeAway(int64_t now);

    float nextPowerLeftTime_ = 0;
    std::vector<OwnAnimalPtr> own_animals_;
    std::vector<OwnAnimalPtr> rare_animals_;
    engine::Routine CheckAdTicket();
    // Puts a magical animal's new state in place of the old one (both maps).
    void ReplaceMagical(int32_t animalId, MagicalAnimalData data);

    std::map<int32_t, AnimalData> animalDataDict_;
    std::unique_ptr<GameScript::Util::Core::ESLong> last_leave_time_;
    std::unique_ptr<GameScript::Util::Core::ESFloat> powerValue_;
};

}  // namespace UI
