#pragma once
// Prepares a saved game in a data folder through the game's own stores, so that a test can then
// play it (in-process or with `park --script --data-dir=...`): the data modules are made and
// loaded from the folder's store, changed through their own operations, saved by their own save
// steps and committed. Then the engine is reset, as if the process had ended.
//
//   testing_support::SavedGame(dir).Coins("1" + std::string(40, '0')).GuideDone().Commit();
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "activities/festival/ChristmasData.h"
#include "activities/signin/DailySign.h"
#include "engine/core/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Settings.h"
#include "foundation/modules/BaseModJson.h"
#include "foundation/modules/ModManager.h"
#include "foundation/security/MD5Util.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/BigInteger.h"
#include "game/boot/DataRoot.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/ModTime.h"
#include "game/lands/LandMod.h"
#include "json/JToken.h"

namespace testing_support {

class SavedGame {
public:
    explicit SavedGame(const std::filesystem::path& dataDir) {
        std::filesystem::create_directories(dataDir);
        engine::Application::Reset();
        engine::PlayerPrefs::Open(dataDir / "prefs.sqlite");
        UI::BaseModJson::ReleaseAllHeld();
        UI::DataRoot::Create();
        engine::Application::Frame(0);  // the modules load
    }
    ~SavedGame() { Commit(); }
    SavedGame(const SavedGame&) = delete;
    SavedGame& operator=(const SavedGame&) = delete;

    UI::GameData& data() { return *UI::GameData::Ins(); }
    UI::DataStorage& storage() { return *UI::DataStorage::Ins(); }

    // Sets the total exactly (decimal text), through the currency's own change.
    SavedGame& Coins(std::string_view decimal) {
        data().ChangeCoin(*UI::BigInteger::Parse(decimal) - data().TotalCoin());
        return *this;
    }
    SavedGame& Love(std::string_view decimal) {
        data().ChangeLove(*UI::BigInteger::Parse(decimal) - data().TotalLove());
        return *this;
    }
    // Unless asked otherwise, the daily sign-in reads as signed on every day (its last sign lies at
    // the end of year 9999), so its pop-up does not cover the board of a test about something else.
    // DailySignPending leaves the sign-in as the store had it.
    SavedGame& DailySignPending() {
        dailySigned_ = false;
        return *this;
    }
    SavedGame& GuideDone(bool done = true) {
        UI::GameData::IsGuideDone = done;
        return *this;
    }
    // The festival's candy held.
    SavedGame& Candy(int32_t candy) {
        Plume::Security::PlayerPrefsAES::SetInt(UI::ChristmasData::kCandyKey, candy);
        return *this;
    }
    // The day the clock last counted as new (days since 1970 in UTC).
    SavedGame& LastDay(int64_t day) {
        lastDay_ = day;
        return *this;
    }
    // Any other change, through the modules.
    SavedGame& Edit(const std::function<void(UI::GameData&, UI::DataStorage&)>& edit) {
        edit(data(), storage());
        return *this;
    }
    // Unlocks the lands up to `landId` (each through its own paid unlock; the coins are then as
    // before) and gives the land's kind `animalId` `amount` more animals as the lands count them.
    // The owned-animal records are left out of the store: the game makes them at its next start, as
    // it does for a save from before the records existed.
    SavedGame& LandAnimals(int32_t landId, int32_t animalId, int32_t amount) {
        UI::LandMod& lands = *UI::LandMod::Ins();
        const UI::BigInteger coins = data().TotalCoin();
        for (int32_t id = lands.HighestLand + 1; id <= landId; ++id) {
            UI::LandInfo& land = *lands.Find(id);
            data().ChangeCoin(land.Data.UnlockCost);
            land.Unlock();
        }
        data().ChangeCoin(coins - data().TotalCoin());
        for (UI::AnimalInfo& kind : lands.animalData[landId])
            if (kind.Data.AnimalID == animalId) kind.Amount += amount;
        lands.SetTotalPeople(lands.TotalPeople() + amount);
        withoutAnimalRecords_ = true;
        return *this;
    }
    // Unlocks the lands up to `landId` as LandAnimals does, then evolves that land to `evolveLevel`
    // through its own paid evolve; the coins and love are then as before.
    SavedGame& LandEvolve(int32_t landId, int32_t evolveLevel) {
        UI::LandMod& lands = *UI::LandMod::Ins();
        const UI::BigInteger coins = data().TotalCoin();
        const UI::BigInteger love = data().TotalLove();
        for (int32_t id = lands.HighestLand + 1; id <= landId; ++id) {
            UI::LandInfo& land = *lands.Find(id);
            data().ChangeCoin(land.Data.UnlockCost);
            land.Unlock();
        }
        UI::LandInfo& land = *lands.Find(landId);
        while (land.EvolveLevel < evolveLevel) {
            data().ChangeLove(land.Data.EvolveCost());
            if (land.Evolve() != UI::OperateState::CanDo) break;
        }
        data().ChangeCoin(coins - data().TotalCoin());
        data().ChangeLove(love - data().TotalLove());
        return *this;
    }
    // A module's saved document (such as "LandInfo"), stored as the module stores it.
    SavedGame& Document(std::string_view key, std::string_view json) {
        documents_.emplace_back(key, json);
        return *this;
    }
    // Leaves the entry of a logical key as text that does not decrypt (a damaged save).
    SavedGame& Damage(std::string_view key) {
        damaged_.emplace_back(key);
        return *this;
    }
    // What a kill leaves: the store's files of `from` as they lie on disk now (what was committed,
    // nothing buffered), copied into `to`, where a second game can be opened on them.
    static void CopyStoreFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
        std::filesystem::create_directories(to);
        for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"}) {
            std::error_code error;
            std::filesystem::remove(to / name, error);
            if (std::filesystem::exists(from / name))
                std::filesystem::copy_file(from / name, to / name, std::filesystem::copy_options::overwrite_existing);
        }
    }
    // The stored text of a logical key as it lies in the store (encrypted), for comparisons.
    static std::string RawEntry(std::string_view key) {
        return engine::PlayerPrefs::GetString(Plume::Security::MD5Util::GetMD5(key));
    }
    static constexpr std::string_view kDamagedText = "not*base64*at*all";

    // Saves, commits and closes the store, and resets the engine. Runs once.
    void Commit() {
        if (committed_) return;
        committed_ = true;
        // Every module saves, as in the game's own save pass (a reset of the engine does not save
        // them), then the flat values.
        UI::ModManager::Ins()->SaveAllMod();
        storage().Save();
        if (lastDay_) UI::ModTime::SetLastDay(*lastDay_);
        if (dailySigned_) Plume::Security::PlayerPrefsAES::SetLong(UI::DailySign::kLastSignTimeKey, kSignedForever);
        for (const auto& [key, json] : documents_)
            UI::BaseModJson::SaveJson(key, *Plume::Data::Json::JToken::Parse(json));
        engine::Application::Reset();
        for (const std::string& key : damaged_)
            engine::PlayerPrefs::SetString(Plume::Security::MD5Util::GetMD5(key), kDamagedText);
        if (withoutAnimalRecords_) {
            engine::PlayerPrefs::DeleteKey("str_own_animals");
            engine::PlayerPrefs::DeleteKey("str_rare_animals");
        }
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
        UI::GameData::IsGuideDone = false;
        UI::BaseModJson::ReleaseAllHeld();
    }

private:
    static constexpr int64_t kSignedForever = 253402300799;  // 9999-12-31 23:59:59 UTC
    bool committed_ = false;
    bool dailySigned_ = true;
    bool withoutAnimalRecords_ = false;
    std::optional<int64_t> lastDay_;
    std::vector<std::pair<std::string, std::string>> documents_;
    std::vector<std::string> damaged_;
};

}  // namespace testing_support
