/*
 * Holds the player's animals and interaction power: the own and rare record lists, the power with
 * its timed refill, and the magical animals. Load reads the lists, mends their ids, rebuilds the
 * own list from the lands if needed and then counts the time away; Save stamps the time and writes
 * the lists as JSON into PlayerPrefs. For magical animals magical_ani_data is the source and
 * magical_ani_save_data its text form. Mag_Animals is a snapshot joined from table and source, so
 * a change to the source shows there only after the next BuildMagicAnimal.
 */
#include "world/animals/ModAnimals.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <exception>
#include <set>
#include <stdexcept>
#include <random>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "foundation/events/EventCenter.h"
#include "game/data/DataConfig.h"
#include "game/data/EconomyHooks.h"
#include "game/data/GlobalData.h"
#include "game/data/ModTime.h"
#include "game/lands/LandMod.h"
#include "world/animals/AnimalHooks.h"
#include "world/animals/FragmentGetDialog.h"

namespace UI {

using Plume::Data::Json::JArray;
using Plume::Data::Json::JObject;
using Plume::Data::Json::JToken;

namespace {

void Error(const std::string& message) { engine::Log::Error("ModAnimals: " + message); }

// An empty list still gives an array text. Load therefore finds it stored and does not take a
// player without animals for an older save.
std::string ListText(const std::vector<OwnAnimalPtr>& list) {
    auto array = JArray::New();
    for (const OwnAnimalPtr& record : list) array->Add(record->ToJson());
    return array->ToString();
}

// Keeps a damaged list's text under a backup key that holds nothing yet.
void KeepDamaged(std::string_view key, const std::string& text) {
    std::string backup = std::string(key) + std::string(ModAnimals::kDamagedSuffix);
    // A backup already under the plain key stays as it is; the later text goes under a key with
    // the current time appended.
    if (engine::PlayerPrefs::HasKey(backup)) backup += "." + std::to_string(ModAnimals::Now());
    engine::PlayerPrefs::SetString(backup, text);
    Error("the stored \"" + std::string(key) + "\" is kept under \"" + backup + "\"");
}

}  // namespace

// Stamps in seconds. All time differences here rest on this one source, with the device clock used
// only while ModTime does not exist.
int64_t ModAnimals::Now() { return ModTime::Ins() ? ModTime::Ins()->TimeStamp() : engine::Clock::UnixSeconds(); }

// The counter holds the last id handed out, 0 before the first. Users raise it and then read it,
// so the first animal gets the id 1.
int32_t ModAnimals::UniqueIntId() { return engine::PlayerPrefs::GetInt(kUniqueIdKey, 0); }
void ModAnimals::SetUniqueIntId(int32_t value) { engine::PlayerPrefs::SetInt(kUniqueIdKey, value); }

// ---------------------------------------------------------------------------------------------
// Load and save

std::vector<OwnAnimalPtr> ModAnimals::ReadList(std::string_view key, bool& stored, bool& damaged) const {
    // Three outcomes matter to Load. A missing key leaves `stored` false; a text that is no array
    // sets `damaged`; single bad records are dropped with `damaged` still false, so the readable
    // rest is kept and not replaced by a rebuild from the lands.
    std::vector<OwnAnimalPtr> list;
    stored = engine::PlayerPrefs::HasKey(key);
    damaged = false;
    if (!stored) return list;
    const std::string text = engine::PlayerPrefs::GetString(key);
    Plume::Data::Json::JArrayPtr array;
    try {
        array = JArray::Parse(text);
        if (!array) throw std::runtime_error("not a JSON array");
    } catch (const std::exception& e) {
        Error("the stored \"" + std::string(key) + "\" does not read: " + e.what());
        damaged = true;
        KeepDamaged(key, text);
        return list;
    }
    bool skipped = false;
    for (int32_t i = 0; i < array->Count(); ++i) {
        try {
            const auto item = (*array)[i];
            if (!item->IsObject()) throw std::runtime_error("not an object");
            list.push_back(std::make_shared<OwnAnimalInfo>(*item));
        } catch (const std::exception& e) {
            Error("record " + std::to_string(i) + " of \"" + std::string(key) + "\" skipped: " + e.what());
            skipped = true;
        }
    }
    // Done once after the loop, so several bad records make one backup of the whole text, not one
    // each.
    if (skipped) KeepDamaged(key, text);
    return list;
}

// A kind with an Amount of 3 becomes three records with three new ids. They start with the kind's
// name and the default outing, as the lands give only counts here. Without LandMod the list stays
// empty.
void ModAnimals::RebuildFromLands() {
    own_animals_.clear();
    LandMod* lands = LandMod::Ins();
    if (!lands) return;
    for (AnimalInfo* kind : lands->GetAllAnimal())
        for (int32_t i = 0; i < kind->Amount; ++i) own_animals_.push_back(GenOwnAnimalInfo(*kind));
}

// With a counter of 5 and own ids 3, 9, 9, the counter first rises to 9, then the second 9 becomes
// 10 and the counter follows. Rare records take part in finding the highest id, but only own
// records are renumbered.
void ModAnimals::MendUniqueIds() {
    int64_t highest = UniqueIntId();
    for (const auto* list : {&own_animals_, &rare_animals_})
        for (const OwnAnimalPtr& record : *list) highest = std::max<int64_t>(highest, record->unique_id);
    if (highest > UniqueIntId()) {
        Error("the id counter " + std::to_string(UniqueIntId()) + " rises to the highest saved id " +
              std::to_string(highest));
        SetUniqueIntId(static_cast<int32_t>(highest));
    }
    // The first holder of an id keeps it. As the counter already stands at or above the highest
    // id, a new number cannot meet a record further down the list.
    std::set<int32_t> seen;
    for (OwnAnimalPtr& record : own_animals_) {
        if (seen.insert(record->unique_id).second) continue;
        const int32_t old = record->unique_id;
        SetUniqueIntId(UniqueIntId() + 1);
        record->unique_id = UniqueIntId();
        seen.insert(record->unique_id);
        Error("a second animal with id " + std::to_string(old) + " gets the id " + std::to_string(record->unique_id));
    }
}

// A bad row costs only itself, while an unreadable table leaves the dictionary empty.
// GetChooseNextAnimals then has just the data stored in each record to go by.
void ModAnimals::ReadAnimalTable() {
    animalDataDict_.clear();
    Plume::Data::Json::JTokenPtr table;
    try {
        table = GetLocalJson("AnimalData");
    } catch (const std::exception& e) {
        Error(std::string("the table \"AnimalData\" does not read: ") + e.what());
        return;
    }
    // An empty text parses as no token at all.
    const auto rows = table ? table->OptArray() : nullptr;
    if (!rows) {
        Error("the table \"AnimalData\" holds no rows");
        return;
    }
    for (int32_t i = 0; i < rows->Count(); ++i) {
        try {
            AnimalData row((*rows)[i], i);
            if (!animalDataDict_.emplace(row.AnimalID, row).second)
                Error("the table \"AnimalData\" lists the kind " + std::to_string(row.AnimalID) +
                      " twice; the first row is kept");
        } catch (const std::exception& e) {
            Error(e.what());
        }
    }
}

// Credits the time since the last stamp to the power and to running outings. It needs
// last_leave_time_, so it may run only once Load has created that value.
void ModAnimals::CountTimeAway(int64_t now) {
    nextPowerLeftTime_ = kPowerPeriod;
    // A clock set back counts as no time away.
    const int64_t away = std::max<int64_t>(0, now - last_leave_time_->Value());
    if (PowerValue() < kMaxPower) {
        // With a period of 300 s, for example, 1000 s away would give 3 points; the remaining 100
        // s are not carried over. The cap comes before the conversion to float, which matters when
        // the stamp is still 0 and the time away is huge.
        const int64_t points = std::min<int64_t>(away / static_cast<int64_t>(kPowerPeriod), static_cast<int64_t>(kMaxPower));
        SetPowerValue(PowerValue() + static_cast<float>(points));
    }
    last_leave_time_->SetValue(now);
    for (const OwnAnimalPtr& record : own_animals_) {
        // An outing with 100 s left and 40 s gone has 60 s left; with 100 s or more gone it
        // becomes -1. That value keeps an outing that ran out while away apart from the 0 that
        // SetOneAnimalPlayOver writes, and only values below -1 are reset to 0.
        if (record->play_left_time > 0) {
            const int64_t gone = std::max<int64_t>(0, now - record->time_stamp_);
            if (static_cast<double>(record->play_left_time) > static_cast<double>(gone))
                record->play_left_time -= static_cast<float>(gone);
            else
                record->play_left_time = -1;
            // Moving the stamp to now keeps the same stretch from being subtracted again on the
            // next resume.
            record->time_stamp_ = now;
        } else if (record->play_left_time < -1) {
            record->play_left_time = 0;
        }
    }
}

// Listeners and reward handlers are registered with `this` as their owner, which is how OnDestroy
// finds and removes them.
void ModAnimals::Awake() {
    BaseMod<ModAnimals>::Awake();
    ModTime::AddDayListener(DayStep::DayStored, this, "ModAnimals", [this] { CheckDiamondAnimal(); });
    DataConfig::SetRewardHandler(ItemType::AnimalIntPower, this,
                                 [this](int32_t amount, float, const std::any&) { AddPower(amount); });
    // The reward's extra data must be an int holding the animal's id; with data of another type no
    // dialog opens.
    DataConfig::SetRewardHandler(ItemType::Chip, this, [](int32_t amount, float, const std::any& data) {
        if (const int* animal = std::any_cast<int>(&data)) FragmentGetDialog::Show(FDialogType::Sign, amount, *animal);
    });
    // The hook looks the instance up at each call instead of capturing it, and gives the neutral
    // factor 1 when there is none.
    EconomyHooks::AllAnimalBuff = [] { return ModAnimals::Ins() ? ModAnimals::Ins()->GetAllAnimalBuff() : 1.0f; };
}

void ModAnimals::OnDestroy() {
    // Read before the base call, so the answer does not depend on what that call does to Ins().
    // Only the current instance clears the hook; another one being destroyed must not cut off the
    // live one.
    const bool current = Ins() == this;
    ModTime::RemoveDayListeners(this);
    DataConfig::RemoveRewardHandlers(this);
    BaseMod<ModAnimals>::OnDestroy();
    if (current) EconomyHooks::AllAnimalBuff = nullptr;
}

void ModAnimals::Load() {
    bool ownStored = false, ownDamaged = false, rareStored = false, rareDamaged = false;
    rare_animals_ = ReadList(Rare_ANIMALS_LIST, rareStored, rareDamaged);
    own_animals_ = ReadList(ALL_ANIMALS_LIST, ownStored, ownDamaged);
    // Fresh ids must lie above every saved one before any is handed out.
    MendUniqueIds();
    // Damaged single records do not lead here, only a missing or wholly unreadable list. The
    // rebuilt list is written at once, so the next start finds these records and their ids instead
    // of building new ones.
    if (!ownStored || ownDamaged) {
        // An older save, or an unreadable list: one record per animal the lands count.
        RebuildFromLands();
        engine::PlayerPrefs::SetString(ALL_ANIMALS_LIST, ListText(own_animals_));
    }
    // Both stored values must exist before CountTimeAway, which reads the leave time and changes
    // the power.
    powerValue_ = std::make_unique<GameScript::Util::Core::ESFloat>("powerValue", kMaxPower, true);
    last_leave_time_ = std::make_unique<GameScript::Util::Core::ESLong>("last_leave_time", 0, true);
    CountTimeAway(Now());
    ReadAnimalTable();
    AnimalHooks::LoadMagical(*this);
}

void ModAnimals::SaveLists() const {
    engine::PlayerPrefs::SetString(ALL_ANIMALS_LIST, ListText(own_animals_));
    engine::PlayerPrefs::SetString(Rare_ANIMALS_LIST, ListText(rare_animals_));
}

// Running outings get the same stamp as the leave time, and CountTimeAway later subtracts from
// there. Records at 0 or -1 have no time to count, so their stamp is left alone.
void ModAnimals::Save() {
    const int64_t now = Now();
    if (last_leave_time_) last_leave_time_->SetValue(now);
    for (const OwnAnimalPtr& record : own_animals_)
        if (record->play_left_time > 0) record->time_stamp_ = now;
    SaveLists();
    AnimalHooks::SaveMagical(*this);
}

void ModAnimals::OnApplicationPause(bool paused) {
    BaseMod<ModAnimals>::OnApplicationPause(paused);
    // A pause may end before Load has run, when last_leave_time_ is still null and CountTimeAway
    // would fail.
    if (!paused && IsLoad()) CountTimeAway(Now());
}

// Counts down to the next free point; at 0 or below nothing runs until CountTimeAway sets a full
// period. One frame gives at most one point, however long it was, and what it overshot is dropped.
void ModAnimals::Update() {
    if (nextPowerLeftTime_ <= 0) return;
    nextPowerLeftTime_ -= engine::Time::deltaTime();
    if (nextPowerLeftTime_ > 0) return;
    AddPower(1);
    nextPowerLeftTime_ = kPowerPeriod;
}

// ---------------------------------------------------------------------------------------------
// Records

OwnAnimalPtr ModAnimals::GenOwnAnimalInfo(const AnimalInfo& kind) const {
    // The method is const, yet it moves the stored counter, so each call uses up an id even if the
    // record is thrown away. The record is in no list yet; the caller adds it.
    SetUniqueIntId(UniqueIntId() + 1);
    auto record = std::make_shared<OwnAnimalInfo>();
    record->unique_id = UniqueIntId();
    record->land_id = kind.Data.LandID;
    record->animal_id = kind.Data.AnimalID;
    record->animal_name = kind.Name();
    record->animal_info_json = kind.Data.ToJson()->ToString();
    record->_playInfo_json_str = PlayInfo::Default().ToJson()->ToString();
    return record;
}

void ModAnimals::AddOwnAnimalList(OwnAnimalPtr record) {
    if (record) own_animals_.push_back(std::move(record));
}
void ModAnimals::AddOwnRareAnimalList(OwnAnimalPtr record) {
    if (record) rare_animals_.push_back(std::move(record));
}

// The search compares pointers, not ids: a copy with the same unique_id is not found, and then
// nothing is removed or broadcast.
void ModAnimals::DeleteOneAnimal(const OwnAnimalPtr& record) {
    const auto it = std::find(own_animals_.begin(), own_animals_.end(), record);
    if (it == own_animals_.end()) return;
    own_animals_.erase(it);
    EventCenter::Broadcast(EventDefine::AnimalDeleteSelf, record->unique_id);
}

void ModAnimals::SetOneAnimalLikability(int32_t uniqueId, float value) {
    for (const OwnAnimalPtr& record : own_animals_)
        if (record->unique_id == uniqueId) record->likability = value;
}

void ModAnimals::SetOneAnimalPlayOver(const OwnAnimalInfo& info) {
    const int32_t id = info.unique_id;  // `info` may be one of the records changed below
    for (const OwnAnimalPtr& record : own_animals_)
        if (record->unique_id == id) record->play_left_time = 0;
}

// Counts running outings only; those that ran out while away stand at -1 and are left out.
int32_t ModAnimals::GetCurPlayAnimalNum() const {
    return static_cast<int32_t>(std::count_if(own_animals_.begin(), own_animals_.end(),
                                              [](const OwnAnimalPtr& r) { return r->play_left_time > 0; }));
}

std::vector<OwnAnimalPtr> ModAnimals::GetSameOneAnimal(int32_t animalId) const {
    std::vector<OwnAnimalPtr> same;
    for (const OwnAnimalPtr& record : own_animals_)
        if (record->animal_id == animalId) same.push_back(record);
    return same;
}

bool ModAnimals::IsOneRareAnimalUnlock(int32_t animalId) const {
    return std::any_of(rare_animals_.begin(), rare_animals_.end(),
                       [animalId](const OwnAnimalPtr& r) { return r->animal_id == animalId; });
}

// Orders by land, then kind, then puts busy animals first, without touching the own list. Take
// land 2 kind 5, land 1 kind 3 (busy) and land 2 kind 4: the lands keep their order of first
// appearance, giving kinds 4, 5, 3, and the busy one moves ahead to give 3, 4, 5.
std::vector<OwnAnimalPtr> ModAnimals::SortOwnAnimal() const {
    std::vector<int32_t> landOrder;
    for (const OwnAnimalPtr& record : own_animals_)
        if (std::find(landOrder.begin(), landOrder.end(), record->land_id) == landOrder.end())
            landOrder.push_back(record->land_id);
    std::vector<OwnAnimalPtr> sorted;
    sorted.reserve(own_animals_.size());
    for (int32_t land : landOrder) {
        const auto groupStart = sorted.size();
        for (const OwnAnimalPtr& record : own_animals_)
            if (record->land_id == land) sorted.push_back(record);
        std::stable_sort(sorted.begin() + static_cast<std::ptrdiff_t>(groupStart), sorted.end(),
                         [](const OwnAnimalPtr& a, const OwnAnimalPtr& b) { return a->animal_id < b->animal_id; });
    }
    // The partition must be stable, or the land and kind order inside the busy and idle halves
    // would be lost.
    std::stable_partition(sorted.begin(), sorted.end(), [](const OwnAnimalPtr& r) { return r->IsBusy(); });
    return sorted;
}

// Lists the unlocked kinds of every unlocked land that still has room. A land holding 4 of 5
// animals offers all its unlocked kinds, one holding 5 of 5 offers none. The limit depends on the
// land's evolve level, so the answer can change without any animal being added or removed.
std::vector<AnimalInfo*> ModAnimals::GetCurCanReplaceAnimals() {
    std::vector<AnimalInfo*> kinds;
    LandMod* lands = LandMod::Ins();
    const GlobalData* global = GlobalData::Ins();
    if (!lands || !global) return kinds;
    for (const auto& [id, land] : lands->LandInfos) {
        if (!land->IsUnlock || !land->AnimalInfos) continue;
        int64_t owned = 0;
        for (const AnimalInfo& kind : *land->AnimalInfos) owned += kind.Amount;
        if (owned >= global->GetCurLandMaxNum(id, land->EvolveLevel)) continue;
        for (AnimalInfo* kind : land->UnlockAnimals()) kinds.push_back(kind);
    }
    return kinds;
}

// Picks one record for each other kind the player owns: the first in list order that is not
// magical, not rare and still unlocked in its land. The result is empty without LandMod.
std::vector<OwnAnimalPtr> ModAnimals::GetChooseNextAnimals(const OwnAnimalInfo& delete_one) const {
    std::vector<OwnAnimalPtr> chosen;
    std::set<int32_t> taken;
    LandMod* lands = LandMod::Ins();
    if (!lands) return chosen;
    for (const OwnAnimalPtr& record : own_animals_) {
        if (record->animal_id == delete_one.animal_id || taken.count(record->animal_id)) continue;
        if (IsMagicAnimal(record->animal_id)) continue;
        // The data kept inside the record comes first and the table row is the fallback; a record
        // with neither is left out.
        std::optional<AnimalData> data = record->ReadAnimalData();
        if (!data) {
            const auto row = animalDataDict_.find(record->animal_id);
            if (row == animalDataDict_.end()) continue;
            data = row->second;
        }
        if (data->IsRare == 1) continue;
        LandInfo* land = lands->Find(record->land_id);
        if (!land) continue;
        const auto unlocked = land->UnlockAnimals();
        if (std::none_of(unlocked.begin(), unlocked.end(),
                         [&](const AnimalInfo* kind) { return kind->Data.AnimalID == record->animal_id; }))
            continue;
        // The kind is marked only after every test has passed, so a record that fails, for
        // instance through unreadable data, does not block a later one of the same kind.
        taken.insert(record->animal_id);
        chosen.push_back(record);
    }
    return chosen;
}

// ---------------------------------------------------------------------------------------------
// Power and buffs

float ModAnimals::PowerValue() const { return powerValue_ ? powerValue_->Value() : kMaxPower; }

// Every change is clamped to 0 up to kMaxPower, and NaN becomes 0; without that test NaN would
// pass both comparisons and be stored. Listeners get the old and the new value even when the clamp
// leaves them equal.
void ModAnimals::SetPowerValue(float value) {
    if (std::isnan(value) || value <= 0) value = 0;
    if (value > kMaxPower) value = kMaxPower;
    if (!powerValue_) powerValue_ = std::make_unique<GameScript::Util::Core::ESFloat>("powerValue", kMaxPower, true);
    const float old = powerValue_->Value();
    powerValue_->SetValue(value);
    PowerValueChange.Invoke(old, value);
}

float ModAnimals::GetAllAnimalBuff() const {
    const GlobalData* global = GlobalData::Ins();
    float buff = 1.0f;
    if (!global) return buff;
    for (const OwnAnimalPtr& record : own_animals_) {
        buff *= static_cast<float>(global->GetCurAnimalLikeBuffV(record->likability)) * 0.01f;
        // Capped at every step, so a later factor of 0 still gives 0.
        if (buff > FLT_MAX) buff = FLT_MAX;
    }
    return buff;
}

// The fraction goes before the multiplication: a factor of 2.9 counts as 2 and gives 48, and one
// below 1 gives 0. The clamp is done in double because casting a value beyond int32_t is
// undefined, and the product above can reach FLT_MAX.
int32_t ModAnimals::LoveAmountPerMinute() const {
    const double whole = std::trunc(static_cast<double>(GetAllAnimalBuff()));
    return static_cast<int32_t>(std::clamp(24.0 * whole, 0.0, static_cast<double>(INT32_MAX)));
}

// ---------------------------------------------------------------------------------------------
// Magical animals

void ModAnimals::ReadMagicAnimalInfoTable() {
    // Loads table and save, fills the gaps between them and only then builds the snapshot. All
    // three maps are cleared first so that a second call leaves nothing stale.
    MagicAnimalDict.clear();
    magical_ani_data.clear();
    magical_ani_save_data.clear();
    try {
        const auto rows = GetLocalJson("MagicalAnimalInfo")->Get("MagicalAnimalInfo.Values")->AsArray();
        for (int32_t i = 0; i < rows->Count(); ++i) {
            // Columns by position: 0 the row's key, 1 the animal's id, 2 the buff type, 3 its text
            // key, 4 to 8 the values of levels 1 to 5. Further columns are ignored.
            const auto row = (*rows)[i]->AsArray();
            MagicAnimalContent content;
            content.originalId = (*row)[1]->AsInt();
            content.buffType = (*row)[2]->AsInt();
            content.buffDesTypeKey = (*row)[3]->AsString();
            auto values = std::make_shared<std::vector<int32_t>>();
            for (int32_t v = 4; v < row->Count() && values->size() < 5; ++v) values->push_back((*row)[v]->AsInt());
            if (values->size() != 5) throw std::runtime_error("row " + std::to_string(i) + " has not five level values");
            content.lv_value = std::move(values);
            MagicAnimalDict.emplace_back((*row)[0]->AsInt(), std::move(content));
        }
    } catch (const std::exception& e) {
        Error(std::string("the table \"MagicalAnimalInfo\" does not read: ") + e.what());
        // Unlike the AnimalData table, one bad row discards the whole table, so no partly read set
        // of animals is used.
        MagicAnimalDict.clear();
    }

    bool changed = !engine::PlayerPrefs::HasKey(MAGICAL_ANI_SAVE_DATA);
    if (!changed) {
        const std::string text = engine::PlayerPrefs::GetString(MAGICAL_ANI_SAVE_DATA);
        bool skipped = false;
        try {
            const auto array = JArray::Parse(text);
            if (!array) throw std::runtime_error("not a JSON array");
            for (int32_t i = 0; i < array->Count(); ++i) {
                try {
                    const auto item = (*array)[i];
                    const int32_t id = (*item)["dict_key"]->AsInt();
                    const std::string value = (*item)["dict_value"]->AsString();
                    // FromJson throws before either map is touched, so both hold the same animals
                    // after a bad entry. If an id comes twice, the later entry wins.
                    magical_ani_data[id] = MagicalAnimalData::FromJson(value);
                    magical_ani_save_data[id] = value;
                } catch (const std::exception& e) {
                    Error("magical entry " + std::to_string(i) + " skipped: " + e.what());
                    skipped = true;
                }
            }
        } catch (const std::exception& e) {
            Error(std::string("the stored \"") + std::string(MAGICAL_ANI_SAVE_DATA) + "\" does not read: " + e.what());
            skipped = true;
        }
        // The backup must come before SaveMagicAnimals below, which overwrites the damaged text.
        if (skipped) KeepDamaged(MAGICAL_ANI_SAVE_DATA, text);
        changed = skipped;
    }
    // Every table animal has a record: a fresh one on the first start, for a row added since the
    // save and for an entry that did not read.
    for (const auto& [key, row] : MagicAnimalDict) {
        // Saved animals that the table does not list keep their record and are saved again, though
        // BuildMagicAnimal, which walks the table, leaves them out of the snapshot.
        if (magical_ani_data.count(row.originalId)) continue;
        ReplaceMagical(row.originalId, MagicalAnimalData());
        changed = true;
    }
    if (changed) SaveMagicAnimals();
    BuildMagicAnimal();
    // Started after the build, because its first pass already walks Mag_Animals.
    StartRoutine(CheckAdTicket(), "CheckAdTicket");
}

void ModAnimals::SaveMagicAnimals() {
    // Derives the text form anew from magical_ani_data, so the two maps agree again. Each record
    // is JSON text stored as a string inside its entry, which is why reading takes two parses: one
    // for the array and one for each "dict_value".
    magical_ani_save_data.clear();
    auto array = JArray::New();
    for (const auto& [id, data] : magical_ani_data) {
        std::string text = data.ToJson();
        auto entry = JObject::New();
        entry->Add("dict_key", JToken::Create(id));
        entry->Add("dict_value", JToken::Create(text));
        array->Add(entry);
        magical_ani_save_data[id] = std::move(text);
    }
    engine::PlayerPrefs::SetString(MAGICAL_ANI_SAVE_DATA, array->ToString());
}

// Changes memory only: PlayerPrefs waits for SaveMagicAnimals and the snapshot for
// BuildMagicAnimal. The erase ends any reference to the old record, so callers must have read what
// they need; `data` is passed by value for that reason.
void ModAnimals::ReplaceMagical(int32_t animalId, MagicalAnimalData data) {
    magical_ani_save_data[animalId] = data.ToJson();
    magical_ani_data.erase(animalId);
    magical_ani_data.emplace(animalId, std::move(data));
}

// Joins each table row with its saved record, or with an empty locked one. The level is not stored
// but worked out from the fragment count; without GlobalData it is 1. The int value of that level
// is also kept as the float that GetCurUnlockMagicalAnimBuff sums.
void ModAnimals::BuildMagicAnimal() {
    Mag_Animals.clear();
    const GlobalData* global = GlobalData::Ins();
    for (const auto& [key, row] : MagicAnimalDict) {
        const auto saved = magical_ani_data.find(row.originalId);
        const MagicalAnimalData data = saved == magical_ani_data.end() ? MagicalAnimalData() : saved->second;
        MagicalAnimalInfo info;
        info.animal_id = row.originalId;
        info.fragment = data.fragment_num;
        info.curLv = global ? global->GetCurFragmentBuff(data.fragment_num).Lv : 1;
        info.buffType = row.buffType;
        info.buffDesKey = row.buffDesTypeKey;
        info.animal_name = data.modified_name;
        info.buffValues = row.lv_value;
        info.buffValue = static_cast<float>(info.ValueAt(info.curLv));
        info.isUnlock = data.isUnlock;
        Mag_Animals.push_back(std::move(info));
    }
}

// Locked and unlocked animals are equally likely, and 0 means there is none. The empty case must
// leave first, since size() - 1 would wrap around to a huge bound.
int32_t ModAnimals::GetOneMagicAnimalRandom() const {
    if (magical_ani_data.empty()) return 0;
    std::uniform_int_distribution<size_t> pick(0, magical_ani_data.size() - 1);
    auto it = magical_ani_data.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(pick(Utils::Random())));
    return it->first;
}

// Adds to the count and keeps lock state and name; reaching the needed number does not unlock by
// itself. 8 plus 3 gives 11, 3 plus -5 gives 0, and an unknown id changes nothing.
void ModAnimals::AddMagicalAnimalFragment(int32_t animalId, int32_t fragmentNum) {
    const auto it = magical_ani_data.find(animalId);
    if (it == magical_ani_data.end()) return;
    const MagicalAnimalData& old = it->second;
    // Counts never wrap.
    const int64_t sum = std::clamp<int64_t>(static_cast<int64_t>(old.fragment_num) + fragmentNum, 0, INT32_MAX);
    // The new record is complete before the call erases the entry `old` refers to; `old` must not
    // be used after it.
    ReplaceMagical(animalId, MagicalAnimalData(static_cast<int32_t>(sum), old.isUnlock, old.modified_name));
}

int32_t ModAnimals::GetCurMagicAnimalFragment(int32_t animalId) const {
    const auto it = magical_ani_data.find(animalId);
    return it == magical_ani_data.end() ? 0 : it->second.fragment_num;
}

// An unknown id reads as locked.
bool ModAnimals::GetCurMagicAnimIsUnlock(int32_t animalId) const {
    const auto it = magical_ani_data.find(animalId);
    return it != magical_ani_data.end() && it->second.isUnlock;
}

// Sets the flag without looking at the fragment count; that condition belongs to the caller, as in
// the unlock pop-up.
void ModAnimals::SetCurMagicAnimalUnlock(int32_t animalId) {
    const auto it = magical_ani_data.find(animalId);
    if (it == magical_ani_data.end()) {
        Error("no magical animal " + std::to_string(animalId) + " to unlock");
        return;
    }
    const MagicalAnimalData old = it->second;
    ReplaceMagical(animalId, MagicalAnimalData(old.fragment_num, true, old.modified_name));
}

void ModAnimals::SetCurMaicAniName(int32_t animalId, const std::string& newName) {
    const auto it = magical_ani_data.find(animalId);
    if (it == magical_ani_data.end()) {
        Error("no magical animal " + std::to_string(animalId) + " to name");
        return;
    }
    const MagicalAnimalData old = it->second;
    ReplaceMagical(animalId, MagicalAnimalData(old.fragment_num, old.isUnlock, newName));
}

// Adds the snapshot's current-level values of one buff type: unlocked animals with 5 and 10 give
// 15. A fresh unlock counts from the next BuildMagicAnimal on. The limits are tested before the
// cast, which would be undefined for NaN or a sum outside int32_t.
int32_t ModAnimals::GetCurUnlockMagicalAnimBuff(int type) const {
    float sum = 0;
    for (const MagicalAnimalInfo& info : Mag_Animals)
        if (info.isUnlock && info.buffType == type) sum += info.buffValue;
    if (std::isnan(sum)) return 0;
    if (sum >= 2147483647.0f) return INT32_MAX;
    if (sum <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(sum);
}

// Runs at the DayStored step that Awake subscribes to. Each unlocked animal of this type pays its
// current level's value as diamonds.
void ModAnimals::CheckDiamondAnimal() {
    GameData* data = GameData::Ins();
    if (!data) return;
    for (const MagicalAnimalInfo& info : Mag_Animals)
        if (info.isUnlock && info.buffType == static_cast<int>(MAnimalBuffType::DiamondOutout))
            data->ChangeDiamond(info.ValueAt(info.curLv));
}

// The level's value is a number of hours: 4 makes a period of 14400 s. If the stamp is 30000 s
// old, the quotient is 2, which still gives one ticket, and the stamp moves to now. A clock set
// back makes the difference negative and gives nothing.
void ModAnimals::CheckAdTicketOnce() {
    using Plume::Security::PlayerPrefsAES;
    for (const MagicalAnimalInfo& info : Mag_Animals) {
        const std::string key = std::to_string(info.animal_id);
        // The buff type is not tested; the stored key stands for it, as the unlock pop-up writes
        // one only for ad ticket animals.
        if (!info.isUnlock || !PlayerPrefsAES::hasKey(key)) continue;
        const int64_t period = static_cast<int64_t>(info.ValueAt(info.curLv)) * 3600;
        // ValueAt gives 0 for a level outside the table, and the division below needs a period
        // above 0.
        if (period <= 0) continue;
        const int64_t now = Now();
        const int64_t stamp = PlayerPrefsAES::GetLong(key);
        if ((now - stamp) / period < 1) continue;
        if (DataStorage* storage = DataStorage::Ins()) storage->AddADTicket(1);
        PlayerPrefsAES::SetLong(key, now);
    }
}

engine::Routine ModAnimals::CheckAdTicket() {
    while (true) {
        CheckAdTicketOnce();
        co_await engine::Wait(60);
    }
}

// True when the player can pay for an animal and the unlocked lands together have room. The sums
// run over all lands: 5 of 5 and 3 of 5 make 8 of 10, so one full land does not hide the point. An
// unlocked land without an animal list adds only room.
bool ModAnimals::IsShowRedPointForAnimal() const {
    LandMod* lands = LandMod::Ins();
    const GlobalData* global = GlobalData::Ins();
    if (!lands || !global) return false;
    int64_t owned = 0, room = 0;
    for (const auto& [id, land] : lands->LandInfos) {
        if (!land->IsUnlock) continue;
        if (land->AnimalInfos)
            for (const AnimalInfo& kind : *land->AnimalInfos) owned += kind.Amount;
        room += global->GetCurLandMaxNum(id, land->EvolveLevel);
    }
    return GameData::CoinIsEnough(lands->AnimalCost()) && owned < room;
}

}  // namespace UI
