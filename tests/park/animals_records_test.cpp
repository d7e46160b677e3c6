// The animal module over a booted game: owned records made from older saves, damaged lists, ids
// never reused, power and outings after time away (and after a pause), sorting, replacement
// candidates, buffs, and buying and granting animals.
#include <sqlite3.h>

#include <cfloat>
#include <functional>
#include <stdexcept>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/Log.h"
#include "foundation/events/EventCenter.h"
#include "foundation/modules/ESLong.h"
#include "foundation/security/MD5Util.h"
#include "lands_fixture.h"
#include "world/animals/AnimalHooks.h"
#include "world/animals/ModAnimals.h"

using namespace UI;
using Plume::Data::Json::JArray;

namespace {

// The test clock's start in seconds. A record stamped with it has been away for no time when the
// game boots on a reset clock.
const int64_t kStart = engine::Clock::kDefaultStartUnixMilliseconds / 1000;

// Builds a saved owned record as text through the record's own ToJson, so the lists below have the
// shape the module reads. Land -1 marks a rare kind.
std::string Record(int32_t id, int32_t land, int32_t kind, float left = 0, int64_t stamp = 0) {
    OwnAnimalInfo r;
    r.unique_id = id;
    r.land_id = land;
    r.animal_id = kind;
    r.play_left_time = left;
    r.time_stamp_ = stamp;
    // The kind's data is embedded as JSON text inside the record, separate from the record's own
    // land_id and animal_id.
    r.animal_info_json = R"({"LandID":)" + std::to_string(land) + R"(,"PartID":0,"AnimalID":)" +
                         std::to_string(kind) + R"(,"MaxAmount":99,"Limit":1,"IsRare":)" +
                         (land == -1 ? "1" : "0") + "}";
    return r.ToJson()->ToString();
}
// Joins the records into a JSON array; with none it gives "[]", which is a present but empty list.
std::string List(const std::vector<std::string>& records) {
    std::string text = "[";
    for (size_t i = 0; i < records.size(); ++i) text += (i ? "," : "") + records[i];
    return text + "]";
}
// Keeps the list's order, so comparing the ids checks the order as well as the contents.
std::vector<int32_t> Ids(const std::vector<OwnAnimalPtr>& list) {
    std::vector<int32_t> ids;
    for (const auto& r : list) ids.push_back(r->unique_id);
    return ids;
}
// The committed text of a plain key, read from the database file by a connection of its own.
std::string CommittedText(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value;
    // Opened read-only, so the check can neither create nor change the database. A separate
    // connection sees committed data, which is what makes the result proof of a commit.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // A missing row or a NULL value leaves the result empty.
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The statement goes before the connection, since sqlite3_close refuses to close while a
        // statement is open.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

// Shared by the record tests and, through Buying, by the purchase tests. Many of them need a store
// in a certain state before the game reads it, so they go through Reopen or StartWith, which end
// the run, change the store and boot again.
class Animals : public LandGame {
protected:
    static ModAnimals& Mod() { return *ModAnimals::Ins(); }
    // Adds the land's price to the coins already there, so a test can unlock several lands in a
    // row without working out the sum.
    void Unlock(int id) {
        SetCoins(Data().TotalCoin() + Land(id).Data.UnlockCost);
        ASSERT_EQ(Land(id).Unlock(), OperateState::CanDo);
    }
    // Returns the game's own entry, not a copy: setting Amount on it changes what the lands count.
    AnimalInfo& Kind(int land, int32_t animalId) {
        for (AnimalInfo& kind : Lands().animalData[land])
            if (kind.Data.AnimalID == animalId) return kind;
        throw std::runtime_error("no kind " + std::to_string(animalId));
    }
    // Ends the run without saving, lets `edit` change the store, and starts again `away` seconds later.
    void Reopen(const std::function<void()>& edit = {}, double away = 0) {
        // Commits what is already in the store. State that the modules hold in memory is not
        // written here, so a test that needs it after the restart calls SaveAll first.
        engine::PlayerPrefs::Save();
        engine::Application::Reset();
        UI::BaseModJson::ReleaseAllHeld();
        // Runs between two games, when no running module can overwrite the change before the boot
        // reads it.
        if (edit) edit();
        engine::PlayerPrefs::Save();
        // Comes after the reset, which puts the clock back to its start; an earlier advance would
        // be lost.
        engine::Clock::Advance(away);
        Boot();
    }
    // Starts on a store holding these lists (nullptr: the key absent) and the id counter.
    void StartWith(const char* owned, const char* rare, int32_t counter) {
        // Reopen ends a running game, so a test that has not booted yet gets a first boot here.
        if (!ModAnimals::Ins()) Boot();
        Reopen([&] {
            // Both keys go first, so that nullptr really means an absent list. That differs from
            // "[]": without a list the owned records are made from the lands' counts.
            engine::PlayerPrefs::DeleteKey(ModAnimals::ALL_ANIMALS_LIST);
            engine::PlayerPrefs::DeleteKey(ModAnimals::Rare_ANIMALS_LIST);
            if (owned) engine::PlayerPrefs::SetString(ModAnimals::ALL_ANIMALS_LIST, owned);
            if (rare) engine::PlayerPrefs::SetString(ModAnimals::Rare_ANIMALS_LIST, rare);
            // The counter is the last id given out; the next record gets the number after it.
            ModAnimals::SetUniqueIntId(counter);
        });
    }
};

}  // namespace

TEST_F(Animals, AnOlderSaveGetsOneRecordPerAnimalTheLandsCount) {
    Boot();
    Unlock(0);
    Unlock(1);
    Kind(0, 1001).Amount = 2;
    Kind(1, 1014).Amount = 1;
    // The amounts live in memory until this save; without it the restart would find no animals to
    // make records for.
    SaveAll();
    StartWith(nullptr, nullptr, 5);
    const auto& owned = Mod().own_animals();
    ASSERT_EQ(owned.size(), 3u);
    // Two of 1001 and one of 1014 make three records. The counter stood at 5, so they take 6, 7
    // and 8 and leave it at 8.
    EXPECT_EQ(Ids(owned), (std::vector<int32_t>{6, 7, 8}));
    EXPECT_EQ(owned[0]->animal_id, 1001);
    EXPECT_EQ(owned[2]->animal_id, 1014);
    EXPECT_EQ(owned[2]->land_id, 1);
    // The new records carry their kind's data too, so they can be read like bought ones.
    EXPECT_EQ(owned[0]->ReadAnimalData()->AnimalID, 1001);
    EXPECT_EQ(owned[0]->ReadPlayInfo(), PlayInfo::Default());
    EXPECT_EQ(ModAnimals::UniqueIntId(), 8);
    EXPECT_TRUE(Mod().rare_animals().empty());
    // Written at once.
    EXPECT_EQ(JArray::Parse(engine::PlayerPrefs::GetString(ModAnimals::ALL_ANIMALS_LIST))->Count(), 3);
}

// The magical animals plug into the load after the owned list, the counter and the kinds' table,
// and into the save after both lists are written.
TEST_F(Animals, TheMagicalAnimalsLoadAndSaveAfterTheOwnedOnes) {
    Boot();
    Unlock(0);
    Kind(0, 1001).Amount = 2;
    SaveAll();
    size_t ownedAtLoad = 0, kindsAtLoad = 0, loads = 0, saves = 0;
    std::string listAtSave;
    // Set after the first boot and before the restart, so exactly one load is seen. The sizes are
    // taken inside the hook, because what matters is what the module already holds at that moment.
    AnimalHooks::LoadMagicalAnimals = [&](ModAnimals& module) {
        ++loads;
        ownedAtLoad = module.own_animals().size();
        kindsAtLoad = module.AnimalDataDict().size();
    };
    AnimalHooks::SaveMagicalAnimals = [&](ModAnimals&) {
        ++saves;
        // Reads the store and not the module: the list has to be written by the time this hook
        // runs.
        listAtSave = engine::PlayerPrefs::GetString(ModAnimals::ALL_ANIMALS_LIST);
    };
    StartWith(nullptr, nullptr, 0);
    EXPECT_EQ(loads, 1u);
    EXPECT_EQ(ownedAtLoad, 2u);
    EXPECT_GT(kindsAtLoad, 0u);
    Mod().Save();
    EXPECT_EQ(saves, 1u);
    ASSERT_NE(JArray::Parse(listAtSave), nullptr);
    EXPECT_EQ(JArray::Parse(listAtSave)->Count(), 2);
    // The hooks refer to this test's local variables, so they must be gone before the test ends.
    AnimalHooks::Reset();
}

TEST_F(Animals, DamagedListsNeverStopTheLoadAndKeepTheirText) {
    const std::string good = Record(4, 0, 1001);
    // Complete but for the likability key, so the record is refused for that one absence.
    const std::string noLikability = R"({"unique_id":5,"land_id":0,"animal_id":1006,"play_left_time":0,"time_stamp_":0,"playPlaceIndex":0})";
    // A good record, one lacking a key, and a bare number that is no record at all.
    const std::string ownedTwoSkips = "[" + good + "," + noLikability + ",7]";
    // The lands count two of 1001 in each case. Unparsable text is treated like a missing list:
    // two records are made, with ids 10 and 11 after counter 9. A readable list with bad entries
    // is not rebuilt; it keeps record 4 alone. Damage in the rare list leaves the owned one as it
    // was.
    struct Case {
        const char* name;
        std::string owned, rare;
        std::vector<int32_t> ownedIds;
        size_t rareCount;
        bool ownedKept, rareKept;
    } cases[] = {
        {"owned not JSON: rebuilt from the lands", "[{\"unique_id\":", "[]", {10, 11}, 0, true, false},
        {"records lacking a key skipped", ownedTwoSkips, "[]", {4}, 0, true, false},
        {"rare not an array", List({good}), "{\"a\":1}", {4}, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot();
        Unlock(0);
        Kind(0, 1001).Amount = 2;
        SaveAll();
        // In place before the restart, since the errors are logged while the lists load.
        engine::LogCapture log;
        StartWith(c.owned.c_str(), c.rare.c_str(), 9);
        EXPECT_EQ(Ids(Mod().own_animals()), c.ownedIds);
        EXPECT_EQ(Mod().rare_animals().size(), c.rareCount);
        const std::string ownedBackup = std::string(ModAnimals::ALL_ANIMALS_LIST) + ".damaged";
        const std::string rareBackup = std::string(ModAnimals::Rare_ANIMALS_LIST) + ".damaged";
        // A list that loaded without trouble leaves no backup, and the missing key reads as empty
        // text.
        EXPECT_EQ(engine::PlayerPrefs::GetString(ownedBackup), c.ownedKept ? c.owned : "");
        EXPECT_EQ(engine::PlayerPrefs::GetString(rareBackup), c.rareKept ? c.rare : "");
        EXPECT_GE(log.Count(engine::LogLevel::Error, "ModAnimals"), 1u);
        // Gives the next case a fresh fixture. Ending on SetUp leaves a set-up fixture for the
        // TearDown that gtest runs itself after the test. The other case tables that call this
        // pair rely on the same order.
        TearDown();
        SetUp();
    }
}

TEST_F(Animals, NoIdIsEverReused) {
    // At load the counter rises to the highest id in either list: from 2 to 8 in the first case,
    // and from 4 to 12 in the second, where the highest is a rare one. In the third the second
    // record with id 3 becomes 6, the number after counter 5, and the counter follows it.
    struct Case {
        const char* name;
        std::vector<std::string> owned, rare;
        int32_t counter;
        std::vector<int32_t> ids;
        int32_t counterAfter;
    } cases[] = {
        {"counter below the owned ids", {Record(3, 0, 1001), Record(8, 0, 1001)}, {}, 2, {3, 8}, 8},
        {"counter below a rare id", {Record(3, 0, 1001)}, {Record(12, -1, 1045)}, 4, {3}, 12},
        {"a repeated id gets a fresh one", {Record(3, 0, 1001), Record(3, 0, 1006)}, {}, 5, {3, 6}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(List(c.owned).c_str(), List(c.rare).c_str(), c.counter);
        EXPECT_EQ(Ids(Mod().own_animals()), c.ids);
        EXPECT_EQ(ModAnimals::UniqueIntId(), c.counterAfter);
        // The next new record continues after the counter: 9, 13 and 7 in the three cases.
        EXPECT_EQ(Mod().GenOwnAnimalInfo(Kind(0, 1001))->unique_id, c.counterAfter + 1);
        TearDown();
        SetUp();
    }
}

TEST_F(Animals, PowerRegeneratesWholePeriodsOfTimeAway) {
    // One point per full 30 s, up to 100. 59 s give one point, 29 s none, and 99 plus the 20
    // points of 600 s stops at 100.
    struct Case {
        float power;
        int64_t away;
        float expected;
    } cases[] = {
        {99, 600, 100}, {100, 5000, 100}, {40, 59, 41}, {40, 29, 40},
        {40, -500, 40},                   // a clock set back: nothing lost
        {10, int64_t{1} << 40, 100},      // far beyond 32 bits of seconds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.power) + " after " + std::to_string(c.away) + " s");
        Boot();
        Mod().SetPowerValue(c.power);
        Reopen([&] {
            // Puts the leave time the wanted number of seconds before the clock the next boot will
            // read. The power set above has to be in the store already, as Reopen saves no module.
            GameScript::Util::Core::ESLong("last_leave_time", 0, true).SetValue(engine::Clock::UnixSeconds() - c.away);
        });
        EXPECT_EQ(Mod().PowerValue(), c.expected);
        // The countdown starts anew at 30 s; the 29 s left over from a wait of 59 are not carried
        // on.
        EXPECT_EQ(Mod().NextPowerLeftTime(), 30.0f);
        TearDown();
        SetUp();
    }
}

TEST_F(Animals, PowerRegeneratesOnePointEveryThirtySecondsOfPlay) {
    Boot();
    Mod().SetPowerValue(50);
    // Two full periods of 30 s fit into 61 s.
    engine::Application::RunSeconds(61);
    EXPECT_EQ(Mod().PowerValue(), 52);
    Mod().SetPowerValue(100);
    // At the cap a further period adds nothing.
    engine::Application::RunSeconds(31);
    EXPECT_EQ(Mod().PowerValue(), 100);
    // A negative value is raised to 0 and not stored as it is.
    Mod().SetPowerValue(-5);
    EXPECT_EQ(Mod().PowerValue(), 0);
}

TEST_F(Animals, OutingsRunDownWhileAway) {
    // Time left above 0 loses the seconds since the stamp, as in 100 - 30 = 70. When it runs out,
    // even exactly, it becomes -1 and not 0. Values from -1 to 0 stay as they are, however old the
    // stamp, and -3 is put back to 0.
    struct Case {
        float left;
        int64_t stampAgo;
        float expected;
    } cases[] = {
        {100, 30, 70}, {100, 200, -1}, {100, 100, -1}, {-1, 30, -1}, {-3, 30, 0}, {-0.5f, 30, -0.5f}, {0, 30, 0},
        {100, -400, 100},  // stamped in the future (a clock set back): no time away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " stamped " + std::to_string(c.stampAgo) + " s ago");
        Boot();
        Reopen([&] {
            // Read after the reset, so the stamp is measured on the same clock the boot will see.
            const int64_t now = engine::Clock::UnixSeconds();
            engine::PlayerPrefs::SetString(ModAnimals::ALL_ANIMALS_LIST, List({Record(1, 0, 1001, c.left, now - c.stampAgo)}));
        });
        ASSERT_EQ(Mod().own_animals().size(), 1u);
        EXPECT_EQ(Mod().own_animals()[0]->play_left_time, c.expected);
        TearDown();
        SetUp();
    }
}

TEST_F(Animals, TimePausedCountsOnResumeAndSurvivesTheNextSave) {
    Boot();
    Mod().SetPowerValue(50);
    Mod().AddOwnAnimalList(Mod().GenOwnAnimalInfo(Kind(0, 1001)));
    // The list hands out shared records, so this changes the module's own animal.
    Mod().own_animals()[0]->play_left_time = 100;
    engine::Application::Pause(true);
    // 65 s away: the outing drops from 100 to 35, and the power gains two full periods, from 50 to
    // 52.
    engine::Clock::Advance(65);
    engine::Application::Pause(false);
    EXPECT_EQ(Mod().own_animals()[0]->play_left_time, 35);
    EXPECT_EQ(Mod().PowerValue(), 52);
    // Counted once, and kept by the next save: a restart (its clock back at the start, so no time
    // away) finds the same state.
    SaveAll();
    Reopen();
    ASSERT_EQ(Mod().own_animals().size(), 1u);
    EXPECT_EQ(Mod().own_animals()[0]->play_left_time, 35);
    EXPECT_EQ(Mod().PowerValue(), 52);
}

TEST_F(Animals, SortingPutsBusyAnimalsFirstThenLandsThenKinds) {
    // Six records out of order: 6 has 20 s left, 5 stands at -1, and the other four have no
    // outing.
    StartWith(List({Record(1, 1, 1022), Record(2, 0, 1006), Record(3, 1, 1014), Record(4, 0, 1001),
                    Record(5, 0, 1006, -1), Record(6, 1, 1014, 20, kStart)})
                  .c_str(),
              "[]", 6);
    // First 6 and 5, the animals whose time left is not 0. Then the higher land comes first, and
    // within a land the lower kind id: 3 (1014) and 1 (1022) on land 1, followed by 4 (1001) and 2
    // (1006) on land 0.
    EXPECT_EQ(Ids(Mod().Own_Animals()), (std::vector<int32_t>{6, 5, 3, 1, 4, 2}));
    // Own_Animals sorted a list of its own; the stored order has not moved.
    EXPECT_EQ(Ids(Mod().own_animals()), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    // Record 6 alone counts as playing. Record 5 at -1 sorts with the busy ones but has no time
    // running.
    EXPECT_EQ(Mod().GetCurPlayAnimalNum(), 1);
    // Follows the stored order, not the sorted one.
    EXPECT_EQ(Ids(Mod().GetSameOneAnimal(1014)), (std::vector<int32_t>{3, 6}));
}

TEST_F(Animals, ReplacementCandidatesAreOnePerOtherUnlockedKind) {
    Boot();
    Unlock(0);
    // Keeps the land unlocked across the restart below; candidates must come from an unlocked
    // kind.
    SaveAll();
    // 1027 is not sold before evolve level 2; 1045 is rare.
    StartWith(List({Record(1, 0, 1001), Record(2, 0, 1001), Record(3, 0, 1027), Record(4, 0, 1006),
                    Record(5, -1, 1045), Record(6, 0, 1006)})
                  .c_str(),
              "[]", 6);
    // For record 1, record 2 is of the same kind, 3 is not sold yet and 5 is rare. Records 4 and 6
    // share a kind, so the first of them stands for both.
    EXPECT_EQ(Ids(Mod().GetChooseNextAnimals(*Mod().own_animals()[0])), (std::vector<int32_t>{4}));
    // Seen from record 4, the kinds change places: 1001 is offered through its first record, 1.
    EXPECT_EQ(Ids(Mod().GetChooseNextAnimals(*Mod().own_animals()[3])), (std::vector<int32_t>{1}));
}

TEST_F(Animals, LikabilityBuffsMultiplyAndSaturate) {
    UseTables({{"Likability", R"([
      {"ID": 0, "Likability": 100, "Buff": 100, "Emoji": "emoji_0"},
      {"ID": 1, "Likability": 200, "Buff": 110, "Emoji": "emoji_1"},
      {"ID": 2, "Likability": 300, "Buff": 150, "Emoji": "emoji_2"},
      {"ID": 3, "Likability": 400, "Buff": 199, "Emoji": "emoji_3"},
      {"ID": 4, "Likability": 500, "Buff": 0, "Emoji": "emoji_4"},
      {"ID": 5, "Likability": 1000000000, "Buff": 2000000000, "Emoji": "emoji_4"}])"}});
    // A row's Likability is the upper end of its range and Buff a percentage: 150 falls in the 200
    // row and gives 1.10, 250 gives 1.50, so with the 1.00 of 0 the product is 1.65. The rate per
    // minute takes the buff's whole part times 24, hence 24 at 1.99 and 48 at 2.14. Six factors of
    // 2e7 pass the float range and stop at FLT_MAX; a later factor of 0 still brings the product
    // to 0, where infinity would have given NaN.
    struct Case {
        std::vector<float> likabilities;
        float buff;
        int32_t perMinute;
    } cases[] = {
        {{}, 1.0f, 24},
        {{0, 150, 250}, 1.65f, 24},
        {{350}, 1.99f, 24},
        {{150, 150, 150, 150, 150, 150, 150, 150}, 2.1435888f, 48},
        {{600, 600, 600, 600, 600, 600}, FLT_MAX, INT32_MAX},
        {{600, 600, 600, 600, 600, 600, 450}, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.likabilities.size());
        Boot();
        for (float like : c.likabilities) {
            auto record = Mod().GenOwnAnimalInfo(Kind(0, 1001));
            // Set before the record enters the list, so the sums below see it from the start.
            record->likability = like;
            Mod().AddOwnAnimalList(record);
        }
        EXPECT_FLOAT_EQ(Mod().GetAllAnimalBuff(), c.buff);
        EXPECT_EQ(Mod().LoveAmountPerMinute(), c.perMinute);
        // Ends the run without a save, so the next case boots with no owned records.
        engine::Application::Reset();
    }
}

TEST_F(Animals, OperationsOnUnknownRecordsChangeNothing) {
    Boot();
    auto kept = Mod().GenOwnAnimalInfo(Kind(0, 1001));
    Mod().AddOwnAnimalList(kept);
    // No record has this id, so the call must do nothing, in particular not touch the one record
    // there is.
    Mod().SetOneAnimalLikability(kept->unique_id + 1, 50);
    EXPECT_EQ(kept->likability, 0);
    Mod().SetOneAnimalLikability(kept->unique_id, 50);
    EXPECT_EQ(kept->likability, 50);

    std::vector<int32_t> deleted;
    // Collects the ids announced by the delete event, to show that the refused deletion announces
    // nothing.
    CallBack<int32_t> listener([&](int32_t id) { deleted.push_back(id); });
    EventCenter::AddListener(EventDefine::AnimalDeleteSelf, listener);
    auto stranger = std::make_shared<OwnAnimalInfo>(*kept);  // same id, another record
    // Deleting goes by the record object and not by its id, so an equal copy removes nothing.
    Mod().DeleteOneAnimal(stranger);
    EXPECT_EQ(Mod().own_animals().size(), 1u);
    Mod().DeleteOneAnimal(kept);
    EXPECT_TRUE(Mod().own_animals().empty());
    // The listener writes to a local vector, so it is taken off before that goes out of scope.
    EventCenter::RemoveListener(EventDefine::AnimalDeleteSelf, listener);
    // One event for two calls: the real deletion alone is announced.
    EXPECT_EQ(deleted, (std::vector<int32_t>{kept->unique_id}));
}

TEST_F(Animals, UnreadableEmbeddedTextsFallBack) {
    OwnAnimalInfo r;
    // Text that breaks off gives no kind data; valid JSON of the wrong shape, an array, gives the
    // default play info. Each failed read logs one error.
    r.animal_info_json = "{\"LandID\":";
    r._playInfo_json_str = "[1]";
    engine::LogCapture log;
    EXPECT_FALSE(r.ReadAnimalData());
    EXPECT_EQ(r.ReadPlayInfo(), PlayInfo::Default());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    // A written play info reads back equal, so the default above comes from the bad text and not
    // from the reader.
    r._playInfo_json_str = PlayInfo(3, 2, 10, 20).ToJson()->ToString();
    EXPECT_EQ(r.ReadPlayInfo(), PlayInfo(3, 2, 10, 20));
}

// ---------------------------------------------------------------------------------------------
// Kinds: capacity, buying and granting

TEST(AnimalKinds, CapacityLeavesSomeKindsOutAndLimitsRareOnes) {
    // Builds a kind from a saved amount and its table data. Limit 3 is what the IsUnlock checks
    // further down compare with.
    auto kind = [](int32_t id, int32_t amount, int32_t max, int32_t rare) {
        AnimalData data;
        data.AnimalID = id;
        data.MaxAmount = max;
        data.IsRare = rare;
        data.Limit = 3;
        auto saved = Plume::Data::Json::JObject::New();
        saved->Add("Amount", Plume::Data::Json::JInt::New(amount));
        return AnimalInfo(saved, data);
    };
    // 3 + 1: the two of 1002 take no room.
    EXPECT_EQ(AnimalInfo::OwnedCount({kind(1001, 3, 9, 0), kind(1002, 2, 9, 0), kind(1003, 1, 9, 0)}), 4);
    // The amounts are 5, 1 and 1, so a total of 1 means that neither the five of 1032 nor one of
    // the two single animals is counted.
    EXPECT_EQ(AnimalInfo::OwnedCount({kind(1032, 5, 9, 1), kind(1045, 1, 9, 1), kind(1031, 1, 9, 0)}), 1);
    // Two separate limits: capacity stops a kind as soon as the owned count reaches it, while
    // MaxAmount matters for rare kinds alone. The second case is at 5 of 5 and is still offered
    // because it is not rare.
    struct Case {
        int32_t amount, max, rare, owned, capacity;
        bool offered;
    } cases[] = {
        {1, 5, 0, 3, 3, false},  // at capacity
        {5, 5, 0, 2, 3, true},   // MaxAmount does not limit a kind that is not rare
        {1, 1, 1, 2, 3, false},  // a rare kind at its MaxAmount
        {0, 1, 1, 2, 3, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kind(1001, c.amount, c.max, c.rare).CanOffer(c.owned, c.capacity), c.offered)
            << c.amount << "/" << c.max << " rare " << c.rare << " on " << c.owned << "/" << c.capacity;
    // The limit itself is enough to unlock; one below it is not.
    EXPECT_TRUE(kind(1001, 0, 1, 0).IsUnlock(3));
    EXPECT_FALSE(kind(1001, 0, 1, 0).IsUnlock(2));
    // A saved entry without an Amount reads as none owned.
    EXPECT_EQ(AnimalInfo(Plume::Data::Json::JObject::New(), AnimalData()).Amount, 0);
}

namespace {
// Replaces the interface a purchase would open with hooks that note their calls, so the tests can
// check which dialogs, bars and spawns a purchase asks for without showing them.
class Buying : public Animals {
protected:
    void SetUp() override {
        // The base comes first, then the hooks are cleared and the recording ones put in their
        // place.
        Animals::SetUp();
        AnimalHooks::Reset();
        LandHooks::HideMainBoardUI = [this](bool autoBack, float) { hides.push_back(autoBack); };
        AnimalHooks::ShowRenameDialog = [this](AnimalInfo&, bool first, const OwnAnimalPtr&, float delay) {
            // Notes whether the dialog was opened for the first animal of its kind; the size of
            // the list tells whether it opened at all.
            renames.push_back(first);
            EXPECT_EQ(delay, 3.0f);
        };
        AnimalHooks::ShowEarningUpDialog = [this](AnimalInfo& kind, float) { earningUps.push_back(kind.Data.AnimalID); };
        AnimalHooks::SpawnAnimal = [this](const AnimalData& data, bool move, const OwnAnimalPtr& record) {
            // The new animal has to walk in, and the record passed along must be of the kind being
            // spawned.
            EXPECT_TRUE(move);
            EXPECT_EQ(record->animal_id, data.AnimalID);
            spawned.push_back(record->unique_id);
        };
    }
    void TearDown() override {
        // The hooks hold a pointer to this fixture, which gtest destroys after the test, so they
        // are removed here. IsGuideDone is static and would otherwise carry over into the next
        // test.
        AnimalHooks::Reset();
        GameData::IsGuideDone = false;
        Animals::TearDown();
    }
    // Whether what is in memory of these logical keys (and the plain owned list) is committed.
    void ExpectCommitted() {
        // Compares the database file with the values in memory, so something written but not yet
        // committed shows up as a difference. The owned list sits under its plain name, the other
        // two under the MD5 of theirs.
        const auto file = dir_ / "prefs.sqlite";
        EXPECT_EQ(CommittedText(file, std::string(ModAnimals::ALL_ANIMALS_LIST)),
                  engine::PlayerPrefs::GetString(ModAnimals::ALL_ANIMALS_LIST));
        for (const char* key : {"DataJson", "AnimalInfo"}) {
            const std::string hashed = Plume::Security::MD5Util::GetMD5(key);
            EXPECT_EQ(CommittedText(file, hashed), engine::PlayerPrefs::GetString(hashed)) << key;
        }
    }
    std::vector<bool> hides, renames;
    std::vector<int32_t> earningUps, spawned;
};
}  // namespace

TEST_F(Buying, ExactlyThePriceBuysAndCommitsTheRecordWithTheCoins) {
    Boot();
    Unlock(0);
    // Kept as a copy, because the cost has gone up by the time it is compared after the purchase.
    const BigInteger price = Lands().AnimalCost();
    // One coin short, and nothing may change: no amount, no record, no spawn.
    SetCoins(price - BigInteger(1));
    EXPECT_EQ(Kind(0, 1001).Buy(false, ""), OperateState::NotEnough);
    EXPECT_EQ(Kind(0, 1001).Amount, 0);
    EXPECT_TRUE(Mod().own_animals().empty());
    EXPECT_TRUE(spawned.empty());

    SetCoins(price);
    EXPECT_EQ(Kind(0, 1001).Buy(false, ""), OperateState::CanDo);
    EXPECT_EQ(Data().TotalCoin(), BigInteger(0));
    EXPECT_EQ(Kind(0, 1001).Amount, 1);
    EXPECT_EQ(Lands().TotalPeople(), 1);
    EXPECT_GT(Lands().AnimalCost(), price);
    ASSERT_EQ(Mod().own_animals().size(), 1u);
    EXPECT_EQ(Mod().LastOne()->animal_id, 1001);
    // The spawned animal is tied to the very record that was added to the list.
    EXPECT_EQ(spawned, (std::vector<int32_t>{Mod().LastOne()->unique_id}));
    ExpectCommitted();
    // Shows that the committed list really holds the animal; the comparison before would also pass
    // with two empty texts.
    EXPECT_EQ(JArray::Parse(CommittedText(dir_ / "prefs.sqlite", std::string(ModAnimals::ALL_ANIMALS_LIST)))->Count(), 1);
}

TEST_F(Buying, WhatFollowsDependsOnTheTutorialAndTheReplacement) {
    // An ordinary purchase asks for a name, owned or not, and ignores the one passed in. A
    // replacement takes the passed name and opens no dialog. In the tutorial the first animal
    // takes the name and shows the earnings dialog. The bars come back by themselves in the two
    // cases where an owned kind is bought and no dialog follows.
    struct Case {
        const char* name;
        bool guideDone, fromReplace, alreadyOwned;
        bool barsComeBack, renameOpens, earningUpOpens, named;
    } cases[] = {
        {"ordinary, first", true, false, false, false, true, false, false},
        {"ordinary, owned", true, false, true, false, true, false, false},
        {"replacement, owned", true, true, true, true, false, false, true},
        {"replacement, first", true, true, false, false, false, false, true},
        {"tutorial, first", false, false, false, false, false, true, true},
        {"tutorial, owned", false, false, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot();
        Unlock(0);
        // Set before the price is read below, so the coins match the cost that the purchase will
        // ask for.
        if (c.alreadyOwned) Kind(0, 1001).Amount = 1;
        GameData::IsGuideDone = c.guideDone;
        // The lists live on the fixture object and keep the calls of earlier cases, and the unlock
        // above may have added some. Cleared here, they hold what this purchase causes.
        hides.clear();
        renames.clear();
        earningUps.clear();
        SetCoins(Lands().AnimalCost());
        ASSERT_EQ(Kind(0, 1001).Buy(c.fromReplace, "Bob"), OperateState::CanDo);
        EXPECT_EQ(hides, std::vector<bool>{c.barsComeBack});
        EXPECT_EQ(renames.size(), c.renameOpens ? 1u : 0u);
        if (c.renameOpens) {
            // The dialog is told whether this was the first of its kind.
            EXPECT_EQ(renames[0], !c.alreadyOwned);
        }
        EXPECT_EQ(earningUps, c.earningUpOpens ? std::vector<int32_t>{1001} : std::vector<int32_t>{});
        EXPECT_EQ(Mod().LastOne()->animal_name, c.named ? "Bob" : AnimalInfo::GetName(1001));
        TearDown();
        SetUp();
    }
}

TEST_F(Buying, AGrantIsFreeAndOwnedInBothLists) {
    Boot();
    SetCoins(BigInteger(7));
    GameData::IsGuideDone = true;
    // 1045 sits under land -1, where the rare kinds are. The seven coins are there to show that a
    // grant takes nothing.
    Kind(-1, 1045).UnLock(false);
    EXPECT_EQ(Data().TotalCoin(), BigInteger(7));
    EXPECT_EQ(Kind(-1, 1045).Amount, 1);
    EXPECT_EQ(Lands().TotalPeople(), 1);
    // A rare animal goes into the owned list like others and into the rare list as well, which
    // answers IsOneRareAnimalUnlock.
    ASSERT_EQ(Mod().own_animals().size(), 1u);
    ASSERT_EQ(Mod().rare_animals().size(), 1u);
    EXPECT_TRUE(Mod().IsOneRareAnimalUnlock(1045));
    EXPECT_FALSE(Mod().IsOneRareAnimalUnlock(1044));
    EXPECT_EQ(hides, std::vector<bool>{false});
    EXPECT_EQ(renames, std::vector<bool>{true});
    EXPECT_EQ(Mod().LastOne()->animal_name, AnimalInfo::GetName(1045));
    // A grant is committed straight away, as a purchase is, without waiting for the next save.
    ExpectCommitted();
    // After a restart the rare list still answers.
    SaveAll();
    Reopen();
    EXPECT_TRUE(Mod().IsOneRareAnimalUnlock(1045));
    // The animal is still owned once after the restart: the rare list has not added it to the
    // owned one a second time.
    EXPECT_EQ(Mod().own_animals().size(), 1u);
}
