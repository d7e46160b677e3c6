// The game's data without the boot scene: currencies and their events, the saved document and the
// flat store across restarts (big totals, damaged entries), love yields, rewards and items, tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/services/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/modules/BaseModJson.h"
#include "foundation/modules/ModManager.h"
#include "foundation/security/MD5Util.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/BigInteger.h"
#include "game/data/DataConfig.h"
#include "game/boot/DataRoot.h"
#include "game/data/DataStorage.h"
#include "game/data/EconomyHooks.h"
#include "game/data/GameData.h"
#include "game/data/GlobalData.h"
#include "game/data/Item.h"
#include "game/data/Utils.h"
#include "game/data/ModRedpoint.h"
#include "game/data/ModTime.h"
#include "activities/guide/GuideMod.h"
#include "minigames/fishing/FishMod.h"
#include "world/animals/ModAnimals.h"

namespace {

using UI::BigInteger;
using UI::DataStorage;
using UI::GameData;
using UI::ItemType;
using Prefs = Plume::Security::PlayerPrefsAES;
// 2147483647, the ceiling at which the 32-bit currencies and tickets stop.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Runs the data modules without the boot scene, each test on a database of its own. Tests plant
// saved values first, call Start to load them, and call Restart to see what a save and a new run
// make of them.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name make the directory unique, so tests running side by
        // side do not share a database. A leftover with the same name is removed first.
        dir_ = std::filesystem::temp_directory_path() /
               ("park-data-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Application::Reset();
        engine::PlayerPrefs::Open(dir_ / "prefs.sqlite");
        // Held JSON, the hooks and IsGuideDone are static and outlive Application::Reset, so they
        // are cleared one by one.
        UI::BaseModJson::ReleaseAllHeld();
        UI::EconomyHooks::Reset();
        GameData::IsGuideDone = false;
    }
    void TearDown() override {
        // The objects go first, while the store is still open, since they may write as they are
        // destroyed. Only then is the database closed and its directory removed.
        engine::Application::Reset();
        engine::PlayerPrefs::Close();
        UI::EconomyHooks::Reset();
        GameData::IsGuideDone = false;
        std::filesystem::remove_all(dir_);
    }
    // The data root made and loaded, as at a start.
    static void Start() {
        UI::DataRoot::Create();
        // A frame of length zero lets the new objects start and load without moving game time, so
        // timers such as the 120 s autosave begin at zero.
        engine::Application::Frame(0);
    }
    // Saved as the game saves (the manager's save, the flat store's save, the commit), then a new run.
    static void Restart() {
        // Both kinds of save only fill PlayerPrefs, so its own Save has to follow them, and all
        // three must precede the Reset. The database stays open across the restart, and the new
        // run reads back through it.
        UI::ModManager::Ins()->SaveAllMod();
        DataStorage::Ins()->Save();
        engine::PlayerPrefs::Save();
        engine::Application::Reset();
        UI::BaseModJson::ReleaseAllHeld();
        Start();
    }
    static GameData& Data() { return *GameData::Ins(); }
    static DataStorage& Store() { return *DataStorage::Ins(); }
    // Reads the stored text under the MD5 of the key and past PlayerPrefsAES, so a test can
    // compare what is really written, even where it cannot be decrypted.
    static std::string Raw(std::string_view key) {
        return engine::PlayerPrefs::GetString(Plume::Security::MD5Util::GetMD5(key));
    }
    // The counterpart of Raw: it plants text that PlayerPrefsAES did not encrypt, which makes the
    // entry unreadable for the game.
    static void SetRaw(std::string_view key, std::string_view text) {
        engine::PlayerPrefs::SetString(Plume::Security::MD5Util::GetMD5(key), text);
    }

    std::filesystem::path dir_;
};

TEST_F(GameDataTest, AnEmptyStoreLoadsANewPlayer) {
    Start();
    EXPECT_EQ(Data().TotalCoin(), BigInteger(150));
    EXPECT_EQ(Data().TotalLove(), BigInteger(1000));
    EXPECT_EQ(Data().TotalPower(), 0);
    EXPECT_EQ(Data().TotalDiamond(), 0);
    EXPECT_EQ(Data().CurrentQuality, 100);
    EXPECT_TRUE(Data().PushOption);
    EXPECT_FALSE(GameData::IsGuideDone);
    EXPECT_TRUE(Data().IsLoad());
    EXPECT_EQ(Store().videoFullFishTimesOneDay, 3);
    for (bool on : {Store().isWeatherOn, Store().isDayNightOn, Store().isAixinOn, Store().isHudongOn, Store().isDongwuOn})
        EXPECT_TRUE(on);
    EXPECT_TRUE(Store().curAixinChu.IsZero());
    EXPECT_TRUE(Store().firstKeepAc);
    EXPECT_TRUE(Store().canSign);
    EXPECT_TRUE(Store().FirstBuchong);
    EXPECT_TRUE(Store().FirstFanpai);
    EXPECT_EQ(Store().shopAdFishingTimes, 5);
    EXPECT_EQ(Store().shopAdAnimalIntPower, 5);
    // Held keys are entries that could not be read and are kept as they were; an empty store has
    // none.
    EXPECT_TRUE(Store().HeldKeys().empty());
    // The tutorial module joins the game data while the tutorial is not done.
    EXPECT_NE(Data().gameObject()->GetComponent<UI::GuideMod>(), nullptr);
}

// The rows differ in length: index 7 is the last of CoinAddBuff but already outside isLogin. A bad
// write is dropped and a bad read gives zero or false.
TEST_F(GameDataTest, IndexesOutsideTheirRowsAreLoggedAndHarmless) {
    Start();
    engine::LogCapture log;
    Store().CoinAddBuff.Set(7, 0.5f);
    Store().CoinAddBuff.Set(8, 9.0f);
    Store().KeepAcTaskFinSit.Set(-1, 3);
    EXPECT_EQ(Store().CoinAddBuff.Get(7), 0.5f);
    EXPECT_EQ(Store().CoinAddBuff.Get(8), 0.0f);
    EXPECT_EQ(Store().isLogin[7], false);
    // The four errors are the writes at 8 and -1 and the reads of CoinAddBuff at 8 and isLogin at
    // 7. The write and read at CoinAddBuff index 7 log nothing.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[DataStorage]"), 4u);
    EXPECT_NE(GameData::GetItemIcon(ItemType::ADTicket), nullptr);
    EXPECT_EQ(GameData::GetItemIcon(static_cast<ItemType>(9)), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no item icon for type 9"), 1u);
    EXPECT_NE(GameData::GetAwardIcon(ItemType::Diamond, 2), nullptr);
    Restart();
    EXPECT_EQ(Store().CoinAddBuff.Get(7), 0.5f);
}

// Totals stay between 0 and their ceiling, while the coin event passes on the amount that was
// asked for. Starting from 150, +50 gives "200 50", and -500 then gives "0 -500" although only 200
// could be taken.
TEST_F(GameDataTest, CurrencyChangesClampAndRaiseTheRequestedAmount) {
    Start();
    std::vector<std::string> events;
    Data().CoinChange += [&](const BigInteger& total, const BigInteger& delta) {
        events.push_back("coin " + total.ToString() + " " + delta.ToString());
    };
    Data().PowerChange += [&](int32_t total) { events.push_back("power " + std::to_string(total)); };
    Data().DiamondChange += [&](int32_t total) { events.push_back("diamond " + std::to_string(total)); };

    Data().ChangeCoin(50);  // 200
    Data().ChangeCoin(-500);
    EXPECT_EQ(events, (std::vector<std::string>{"coin 200 50", "coin 0 -500"}));
    Data().ChangeLove(BigInteger(-5000));
    EXPECT_TRUE(Data().TotalLove().IsZero());

    // Sums that would leave the 32-bit range stop at its edge: kMax - 1 + 5 gives kMax, and 3 plus
    // the lowest int32 gives 0. A change of 0 still raises both events.
    struct Case {
        int32_t start, delta, total;
    } cases[] = {
        {0, 0, 0}, {10, -3, 7}, {5, -6, 0}, {kMax - 1, 5, kMax}, {kMax, kMax, kMax},
        {3, std::numeric_limits<int32_t>::min(), 0}, {kMax, -kMax, 0},
    };
    for (const Case& c : cases) {
        // Moves each total to the case's start with an ordinary change. Both numbers lie between 0
        // and kMax, so the difference fits in 32 bits. The events of this step are cleared before
        // the change under test.
        Data().ChangePower(c.start - Data().TotalPower());
        Data().ChangeDiamond(c.start - Data().TotalDiamond());
        events.clear();
        Data().ChangePower(c.delta);
        Data().ChangeDiamond(c.delta);
        EXPECT_EQ(events, (std::vector<std::string>{"power " + std::to_string(c.total), "diamond " + std::to_string(c.total)}))
            << c.start << " + " << c.delta;
    }
    // The coin total is 0 by now, and an amount equal to the total counts as enough.
    EXPECT_TRUE(GameData::CoinIsEnough(0));
    EXPECT_FALSE(GameData::CoinIsEnough(1));
}

TEST_F(GameDataTest, LoveByTimeCountsWholeIntervalsAndIsNeverNegative) {
    Start();
    int32_t people = 2;
    // The hook reads people by reference, so the later assignment of two billion takes effect
    // without setting the hook again.
    UI::EconomyHooks::TotalPeople = [&] { return people; };
    const double p1 = Data().loveEarningP1;
    // The yield is whole intervals times people times p1 times gain: 119 s at 30 s per interval
    // counts 3, 120 s counts 4. Less than one interval, an interval of half a second, negative
    // time and negative gain all give 0.
    struct Case {
        float interval;
        int64_t time;
        double gain;
        double expected;  // love
    } cases[] = {
        {30, 119, 1, p1 * 3 * 2}, {30, 120, 0.5, p1 * 4 * 2 * 0.5}, {30, 29, 1, 0},
        {0.5f, 1000, 1, 0},       {30, -600, 1, 0},                 {30, 600, -1, 0},
    };
    for (const Case& c : cases) {
        GameData::LoveInterval = c.interval;
        EXPECT_EQ(Data().GetLoveByTime(c.time, c.gain), BigInteger::FromDouble(c.expected))
            << c.interval << " s, " << c.time << " s, gain " << c.gain;
    }
    // A late game's yield lies beyond 64 bits and reaches the total exactly.
    GameData::LoveInterval = 1;
    people = 2000000000;
    // 3,000,000 intervals of one second with two billion people and a gain of 1e12 give p1 times
    // 6e27, far above the 64-bit limit of about 9.2e18.
    const BigInteger late = Data().GetLoveByTime(3000000, 1e12);
    EXPECT_EQ(late, BigInteger::FromDouble(p1 * 3000000.0 * 2e9 * 1e12));
    EXPECT_GT(late, BigInteger(std::numeric_limits<long long>::max()));
    const BigInteger before = Data().TotalLove();
    Data().ChangeLove(late);
    EXPECT_EQ(Data().TotalLove(), before + late);

    // A single heart is added at once; a double one only returned.
    const BigInteger single = Data().ProduceLove(false);
    EXPECT_EQ(Data().TotalLove(), before + late + single);
    // ProduceLove(true) leaves the total alone, so a caller who wants the doubled heart has to add
    // the returned amount itself.
    EXPECT_EQ(Data().ProduceLove(true), single * 2);
    EXPECT_EQ(Data().TotalLove(), before + late + single);
}

TEST_F(GameDataTest, BigTotalsAndTheLoveJarSurviveARestartExactly) {
    Start();
    // 10^40 exceeds 64 bits, and 10^40 + 1 cannot be told from 10^40 in a double. The totals only
    // come back equal if they are saved and parsed as whole numbers.
    const BigInteger coins = BigInteger::Pow10(40);
    Data().ChangeCoin(coins - Data().TotalCoin());
    Data().ChangeLove(coins + 1 - Data().TotalLove());
    Store().curAixinChu = coins * 3;
    Data().ChangePower(kMax);
    Data().AddAdCd(ItemType::Love);
    Restart();
    EXPECT_EQ(Data().TotalCoin(), coins);
    EXPECT_EQ(Data().TotalLove(), coins + 1);
    EXPECT_EQ(Store().curAixinChu, coins * 3);
    EXPECT_EQ(Data().TotalPower(), kMax);
    EXPECT_TRUE(Data().AdInCd(ItemType::Love));
}

TEST_F(GameDataTest, TheFlatStoreSavesItselfEvery120SecondsOfGameTime) {
    Start();
    Store().fruitcount = 12;
    engine::Application::RunSeconds(119);
    // -1 is the default for an absent entry, so it shows that neither loading nor the first 119 s
    // wrote the key; at 121 s the autosave has run.
    EXPECT_EQ(Prefs::GetInt("fruitcount", -1), -1) << "loading writes nothing";
    engine::Application::RunSeconds(2);
    EXPECT_EQ(Prefs::GetInt("fruitcount", -1), 12);
    const std::string before = Raw("strCurAixinChu");
    Store().Save();
    // Saving an unchanged value gives the same stored text, so the encrypted form can be compared
    // directly, as the test of damaged entries does.
    EXPECT_EQ(Raw("strCurAixinChu"), before) << "two saves in a row write the same";
}

// Values too large for 32 bits load as kMax and negative ones as 0, both from the JSON document
// and from the flat store, where they are planted as 64-bit numbers. They have to be written
// before Start, which loads them.
TEST_F(GameDataTest, SavedTotalsOutOfRangeLoadClamped) {
    UI::BaseModJson::SaveJson(GameData::kSaveKey,
                              *Plume::Data::Json::JToken::Parse(R"({"TotalPower": 1e12, "TotalDiamond": -5})"));
    Prefs::SetLong("DataStorage_ADTicket", 99999999999);
    Prefs::SetLong("DataStorage_GoldenKey", -3);
    Start();
    EXPECT_EQ(Data().TotalPower(), kMax);
    EXPECT_EQ(Data().TotalDiamond(), 0);
    EXPECT_EQ(Store().ADTicket(), kMax);
    EXPECT_EQ(Store().GoldenKey(), 0);
    // Adding at the ceiling must stay there and not wrap to a negative count.
    Store().AddADTicket(5);
    EXPECT_EQ(Store().ADTicket(), kMax);
}

// Damage is planted at several levels: a member and list entries inside the document, flat entries
// that cannot be decrypted, and one that decrypts to text that is no whole number. Each loads as
// its default and logs one error naming its key, while sound neighbours such as TotalLove load
// normally.
TEST_F(GameDataTest, ADamagedMemberOrEntryTakesItsDefaultAndIsKeptUntilItChanges) {
    UI::BaseModJson::SaveJson(
        GameData::kSaveKey,
        *Plume::Data::Json::JToken::Parse(
            R"({"TotalCoin": "12x", "TotalLove": "77", "AdCd": [{"AdType": 1, "Cd": 5}, {"AdType": "Love"},)"
            R"( {"AdType": 1, "Cd": 9}, {"AdType": 3, "Cd": 7}]})"));
    SetRaw("TreasureBoxCD", "garbage!");
    // Written through Prefs, so it decrypts correctly; it fails only because "12.5" is not a whole
    // number.
    Prefs::SetString("strCurAixinChu", "12.5");
    SetRaw("LastDay", "garbage!");
    engine::LogCapture log;
    Start();
    EXPECT_EQ(Data().TotalCoin(), BigInteger(150));
    EXPECT_EQ(Data().TotalLove(), BigInteger(77));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "TotalCoin"), 1u);
    // The first cool-down of a type is kept; the malformed and the second are left out.
    EXPECT_EQ(Data().adCdMap().size(), 2u);
    EXPECT_EQ(Data().adCdMap().at(ItemType::Love), 5);
    EXPECT_EQ(Store().TreasureBoxCD, 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"TreasureBoxCD\""), 1u);
    EXPECT_TRUE(Store().curAixinChu.IsZero());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"strCurAixinChu\""), 1u);
    EXPECT_EQ(UI::ModTime::LastDay(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"LastDay\""), 1u);

    const std::string jar = Raw("strCurAixinChu");
    // Autosaved and started again: nothing damaged was overwritten, the rest goes on.
    Restart();
    // The save during the restart had the defaults in memory but left the damaged originals in
    // place. The document likewise keeps "12x" and all four cool-down entries, including the two
    // that were not loaded.
    EXPECT_EQ(Raw("TreasureBoxCD"), "garbage!");
    EXPECT_EQ(Raw("strCurAixinChu"), jar);
    EXPECT_EQ(Raw("LastDay"), "garbage!");
    auto doc = UI::BaseModJson::GetJson(GameData::kSaveKey);
    EXPECT_EQ((*doc)["TotalCoin"]->AsString(), "12x");
    EXPECT_EQ((*doc)["AdCd"]->Count(), 4);
    EXPECT_EQ(Data().TotalLove(), BigInteger(77));

    // Once the player's values change, they are written.
    Data().ChangeCoin(1);
    // A changed value ends the protection of its old entry: the default 150 plus 1 is saved as
    // 151, and 0.5 replaces the unreadable text.
    Store().TreasureBoxCD = 0.5f;
    Restart();
    EXPECT_EQ(Data().TotalCoin(), BigInteger(151));
    EXPECT_EQ(Store().TreasureBoxCD, 0.5f);
}

// GetReward drops the fraction, grants the amount and returns it. With computed set it returns 0
// and grants nothing here: diamonds stay at 0, and the coins end at 150 + 100 = 250 without the
// last 5.
TEST_F(GameDataTest, RewardsGrantTheirTypeAndClampThe32BitKinds) {
    Start();
    struct Case {
        ItemType type;
        float value;
        bool computed;
        int64_t returned;
    } cases[] = {
        {ItemType::Coin, 100, false, 100},          {ItemType::Love, 7.9f, false, 7},
        {ItemType::Power, 5, false, 5},             {ItemType::Diamond, 3, true, 0},
        {ItemType::FishTimes, 2, false, 2},         {ItemType::AnimalIntPower, -30, false, -30},
        {ItemType::GoldenKey, 3e10f, false, 30000001024}, {ItemType::ADTicket, 2, false, 2},
        {ItemType::Coin, 5, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UI::DataConfig::GetReward(c.type, c.value, c.computed), BigInteger(c.returned))
            << UI::ItemTypeName(c.type) << " " << c.value;
    }
    EXPECT_EQ(Data().TotalCoin(), BigInteger(250));
    EXPECT_EQ(Data().TotalLove(), BigInteger(1007));
    EXPECT_EQ(Data().TotalPower(), 5);
    EXPECT_EQ(Data().TotalDiamond(), 0);
    EXPECT_EQ(UI::FishMod::Ins()->GetRemainFishingTimes(), 7);
    // The reward of -30 lowers the value, so for this type negative amounts are applied and not
    // dropped.
    EXPECT_EQ(UI::ModAnimals::Ins()->PowerValue(), 70.0f);
    EXPECT_EQ(Store().GoldenKey(), kMax) << "a 32-bit grant is clamped, never wrapped";
    EXPECT_EQ(Store().ADTicket(), 2);

    // Fragments open their dialog for the animal; without an animal id nothing opens.
    engine::LogCapture log;
    // The fraction is dropped for fragments too, 7.9 to 7. The animal id is an optional last
    // argument, and leaving it out logs an error.
    UI::DataConfig::GetReward(ItemType::Chip, 7.9f, false, 12);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "7 fragments of animal 12"), 1u);
    UI::DataConfig::GetReward(ItemType::Chip, 7, false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "without an animal id"), 1u);

    // A coin video reward is the lands' income of 1200 s with the box gain.
    UI::EconomyHooks::EarningByTime = [](int64_t seconds, double gain) {
        return BigInteger::FromDouble(static_cast<double>(seconds) * gain);
    };
    // Only the gift box gain is 2, so another gain type would give a different sum: 1200 s times 2
    // times the factor 1.5 is 3600.
    UI::EconomyHooks::FinalGain = [](int type, bool) { return type == UI::EconomyHooks::kGiftBoxGain ? 2.0f : 1.0f; };
    EXPECT_EQ(UI::DataConfig::GetAdValue(ItemType::Coin, 1.5f), BigInteger(3600));
}

TEST_F(GameDataTest, ItemsCompareAndConsumeWithinTheirRanges) {
    Start();
    Data().ChangeDiamond(5);
    // IsEnough accepts an amount equal to the total: 5 of 5 diamonds and 150 of 150 coins pass,
    // one more fails.
    EXPECT_TRUE(UI::Item(ItemType::Diamond, 5).IsEnough());
    EXPECT_FALSE(UI::Item(ItemType::Diamond, 6).IsEnough());
    EXPECT_FALSE(UI::Item(ItemType::FishTimes, 1).IsEnough());
    EXPECT_TRUE(UI::Item(ItemType::Coin, 150).IsEnough());
    EXPECT_FALSE(UI::Item(ItemType::Coin, 151).IsEnough());
    // Consume(true) adds and Consume(false) takes away. Amounts have 64 bits while diamonds and
    // power have 32, so 2^40 stops at kMax. Taking away the lowest int64 is a gain whose negation
    // does not fit in 64 bits, and it also ends at kMax.
    UI::Item(ItemType::Diamond, 1LL << 40).Consume(true);
    EXPECT_EQ(Data().TotalDiamond(), kMax);
    UI::Item(ItemType::Power, std::numeric_limits<int64_t>::min()).Consume(false);
    EXPECT_EQ(Data().TotalPower(), kMax);
    UI::Item(ItemType::Coin, 100).Consume(false);
    EXPECT_EQ(Data().TotalCoin(), BigInteger(50));

    using Plume::Data::Json::JToken;
    // The amount is read with 64 bits, so nine billion is kept exactly.
    const UI::Item read(JToken::Parse(R"({"ItemId": 3, "Amount": 9000000000})"));
    EXPECT_EQ(read.Type, ItemType::Diamond);
    EXPECT_EQ(read.Amount, 9000000000);
    // An item is refused as a whole when its id is unknown or is text, or when its amount is
    // missing or too large for 64 bits; the constructor throws and leaves no half-filled item.
    for (const char* bad : {R"({"ItemId": 9, "Amount": 1})", R"({"ItemId": -1, "Amount": 1})",
                            R"({"ItemId": "3", "Amount": 1})", R"({"ItemId": 1, "Amount": 1e30})",
                            R"({"ItemId": 1})"}) {
        EXPECT_THROW(UI::Item(JToken::Parse(bad)), std::invalid_argument) << bad;
    }
}

TEST_F(GameDataTest, BandsFragmentsAndLandGainsAnswerAtTheirEdges) {
    Start();
    const UI::GlobalData& g = *UI::GlobalData::Ins();
    ASSERT_GE(g.likabilityBands().size(), 2u);
    // The first threshold comes from the loaded table, so the checks around it still hold when the
    // shipped numbers change.
    const int first = g.likabilityBands()[0].likability_v;
    EXPECT_EQ(g.GetCurLikabilityContent(0).id, 0);
    EXPECT_EQ(g.GetCurLikabilityContent(static_cast<float>(first) - 0.5f).id, 0);
    EXPECT_EQ(g.GetCurLikabilityContent(static_cast<float>(first)).id, 1) << "a threshold belongs to the next band";
    EXPECT_EQ(g.GetCurLikabilityContent(0).curLv, 1);
    engine::LogCapture log;
    // A value below all bands answers the first one and logs an error ("no correct range found"),
    // so callers still get a usable record.
    EXPECT_EQ(g.GetCurLikabilityContent(-1).id, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "未找到正确的区间"), 1u);
    EXPECT_FLOAT_EQ(g.GetCurLikabilityPro(static_cast<float>(first) / 2), 0.5f);

    const auto& rows = g.fragmentBuffs();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(g.GetCurFragmentBuff(0).id, rows.front().id);
    // The right edge of a row belongs to the next row, as the check below shows, but the last row
    // has no successor and keeps its own right edge.
    EXPECT_EQ(g.GetCurFragmentBuff(rows.back().right).id, rows.back().id);
    EXPECT_EQ(g.GetCurFragmentBuff(rows.front().right).id, rows[1].id);

    EXPECT_EQ(g.GetCurLandMaxNum(0, 1), 3);
    const UI::LandEvoGain& top = g.GetLandEvoGain(0, 99);
    EXPECT_EQ(top.level, 5) << "a level past the table answers the top level (the shipped table has five)";
    // GetLandEvoGain returns a reference in each case: too high a level gets the top row, while an
    // unknown land or level 0 gets a record of zeros. Callers can tell the latter by level 0.
    EXPECT_EQ(g.GetLandEvoGain(8, 1).level, 0) << "no such land: a zero record";
    EXPECT_EQ(g.GetLandEvoGain(0, 0).level, 0);
}

// A provider that counts its refreshes.
struct CountingPoint : engine::Behaviour, UI::IRedPoint {
    int refreshes = 0;
    void Refresh() override { ++refreshes; }
};

// The registry holds one provider per type, and the first to register wins until it is destroyed.
// The second must register again after that, as its earlier attempt was ignored and not queued.
TEST_F(GameDataTest, TheRedPointRegistryForgetsADestroyedProvider) {
    Start();
    UI::ModRedpoint& points = *UI::ModRedpoint::Ins();
    points.RefreshOnePoint(UI::PointType::AnimalTuJian);  // nothing registered: nothing happens
    auto* first = engine::GameObject::Create("first")->AddComponent<CountingPoint>();
    auto* second = engine::GameObject::Create("second")->AddComponent<CountingPoint>();
    points.RegisterOnePoint(UI::PointType::AnimalTuJian, first);
    points.RegisterOnePoint(UI::PointType::AnimalTuJian, second);
    points.RefreshOnePoint(UI::PointType::AnimalTuJian);
    EXPECT_EQ(first->refreshes, 1);
    EXPECT_EQ(second->refreshes, 0) << "a second provider for the type is ignored";
    engine::Object::Destroy(first->gameObject());
    // Destroy takes effect at the end of a frame, so one has to run before the registry can notice
    // that the provider is gone. From here on first must not be read.
    engine::Application::Frame(0);
    points.RefreshOnePoint(UI::PointType::AnimalTuJian);  // the gone provider is dropped
    points.RegisterOnePoint(UI::PointType::AnimalTuJian, second);
    points.RefreshOnePoint(UI::PointType::AnimalTuJian);
    EXPECT_EQ(second->refreshes, 1);
}

}  // namespace

namespace {

// The figures are cut, not rounded: 12345 shows 12.34, and one below 10^30 shows 999.99i. Each
// suffix stands for another factor of 1000, up to the 33rd at 10^99; from 10^102 on an exponent is
// shown. Negative amounts under a thousand already use the first suffix, so -123 becomes -0.12a.
TEST(GameUtils, BigAmountsShowThreeFiguresAndTheirThousandsSuffix) {
    struct Case {
        UI::BigInteger value;
        const char* text;
    } cases[] = {
        {999, "999"},
        {1000, "1.00a"},
        {1234, "1.23a"},
        {12345, "12.34a"},
        {123456, "123.45a"},
        {1234567, "1.23b"},
        {-123, "-0.12a"},
        {-1234, "-1.23a"},
        {UI::BigInteger::Pow10(30), "1.00J"},
        {UI::BigInteger::Pow10(30) - 1, "999.99i"},
        {UI::BigInteger::Pow10(99) * 5, "5.00ag"},
        {UI::BigInteger::Pow10(101) * 5, "500.00ag"},
        {UI::BigInteger::Pow10(102), "1.00e102"},
        {UI::BigInteger::Pow10(120) * 42, "4.20e121"},
    };
    for (const Case& c : cases) EXPECT_EQ(UI::Utils::FormatBigInt(c.value), c.text) << c.value.ToString();

    EXPECT_EQ(UI::Utils::GetA_Z(1), "a");
    // The tenth suffix is a capital J, between the lower-case letters around it.
    EXPECT_EQ(UI::Utils::GetA_Z(10), "J");
    EXPECT_EQ(UI::Utils::GetA_Z(26), "z");
    EXPECT_EQ(UI::Utils::GetA_Z(27), "aa");
    EXPECT_EQ(UI::Utils::GetA_Z(33), "ag");
    engine::LogCapture log;
    // 33 is the last suffix and 1 the first; numbers outside give an empty text and log one error
    // each, two in all.
    EXPECT_EQ(UI::Utils::GetA_Z(34), "");
    EXPECT_EQ(UI::Utils::GetA_Z(0), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST(GameUtils, PercentsRoundHalvesToEvenAndChancesFollowTheSeed) {
    // 0.125 is exactly 12.5 percent and goes to the even 12, while 37.5 goes to the even 38.
    // Not-a-number gives 0, and values too large stop at the 32-bit limit.
    EXPECT_EQ(UI::Utils::ToPercent(0.125f), 12);
    EXPECT_EQ(UI::Utils::ToPercent(0.375f), 38);
    EXPECT_EQ(UI::Utils::ToPercent(0.125), 12);
    EXPECT_EQ(UI::Utils::ToPercent(1.005), 100);
    EXPECT_EQ(UI::Utils::ToPercent(std::nan("")), 0);
    EXPECT_EQ(UI::Utils::ToPercent(1e30), std::numeric_limits<int32_t>::max());

    // GetRandom draws from this shared generator, so a fixed seed makes the counts below the same
    // on each run.
    UI::Utils::Random().seed(7);
    int hits[3] = {0, 0, 0};
    for (int i = 0; i < 10000; ++i) {
        hits[0] += UI::Utils::GetRandom(0);
        hits[1] += UI::Utils::GetRandom(100);
        hits[2] += UI::Utils::GetRandom(0.5f);
    }
    EXPECT_EQ(hits[0], 0);
    EXPECT_EQ(hits[1], 10000);
    // The argument is a chance in percent, but 0.5 comes out as one in a hundred: about 100 hits
    // in 10000 draws, not the 50 of half a percent. The tolerance of 40 is about four standard
    // deviations.
    EXPECT_NEAR(hits[2], 100, 40) << "one time in a hundred";
    UI::Utils::Random().seed(7);
    const bool first = UI::Utils::GetRandom(50);
    UI::Utils::Random().seed(7);
    EXPECT_EQ(UI::Utils::GetRandom(50), first);

    EXPECT_EQ(UI::Utils::Str2IntArr("1,-2,30"), (std::vector<int32_t>{1, -2, 30}));
    // An empty field, a field that is no number and a number beyond 32 bits each reject the whole
    // list, so a caller never gets a shortened one.
    EXPECT_THROW(UI::Utils::Str2IntArr("1,,2"), std::invalid_argument);
    EXPECT_THROW(UI::Utils::Str2IntArr("1,x"), std::invalid_argument);
    EXPECT_THROW(UI::Utils::Str2IntArr("99999999999"), std::invalid_argument);
}

TEST(GameNumbers, ConversionsSaturateAndTheTextFormIsStrict) {
    // Converting an out-of-range double to an integer is undefined in C++, so these helpers stop
    // at the limits and turn not-a-number into 0. 9.3e18 lies just above the int64 maximum of
    // about 9.22e18.
    EXPECT_EQ(UI::SaturateToInt32(1e20), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(UI::SaturateToInt32(-1e20), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(UI::SaturateToInt32(std::nan("")), 0);
    EXPECT_EQ(UI::SaturateToInt64(9.3e18), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(UI::BigInteger::FromDouble(std::numeric_limits<double>::infinity()), UI::BigInteger());
    // The fraction is cut towards zero, so -7.9 becomes -7 and not -8.
    EXPECT_EQ(UI::BigInteger::FromDouble(-7.9), UI::BigInteger(-7));
    EXPECT_EQ(UI::BigInteger::Pow10(40).ToInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ((-UI::BigInteger::Pow10(40)).ToInt32(), std::numeric_limits<int32_t>::min());
    // The lowest 64-bit value has no positive counterpart in 64 bits, so its sign cannot be split
    // off by plain negation.
    EXPECT_EQ(UI::BigInteger(std::numeric_limits<long long>::min()).ToString(), "-9223372036854775808");
    for (const char* bad : {"", "-", "1.5", " 1", "1e3", "0x10", "1,000"})
        EXPECT_FALSE(UI::BigInteger::Parse(bad).has_value()) << bad;
    // A leading plus sign and leading zeros are accepted; the texts above fail for spaces, points,
    // exponents, other bases or missing digits.
    EXPECT_EQ(UI::BigInteger::Parse("+0012")->ToString(), "12");
}

}  // namespace

namespace {

TEST_F(GameDataTest, EffectsComeFromTheirTemplatesAndABrushReplacesTheLastOne) {
    Start();
    engine::LogCapture log;
    engine::GameObject* parent = engine::GameObject::Create<engine::RectTransform>("Board");
    engine::Ref<engine::GameObject> brush;
    UI::Utils::ShowBrush(brush, parent->transform());
    ASSERT_TRUE(brush);
    // Kept only to compare addresses after the replacement; the object behind it may be gone by
    // then and is not read.
    engine::GameObject* first = brush.get();
    // Both calls get the same reference, so the second puts its own effect in the place of the
    // first. The zero-length frame lets a pending destruction finish before the check.
    UI::Utils::ShowBrush2(brush, parent->transform());
    engine::Application::Frame(0);
    EXPECT_NE(brush.get(), first);
    EXPECT_EQ(brush->name(), "Brush2");
    engine::GameObject* target = engine::GameObject::Create("Land");
    target->transform()->SetPosition({3, 4, 5});
    UI::Utils::ShowUpgrade(target->transform());
    for (const char* path : {UI::Utils::LoveEffect, UI::Utils::CoinEffect, UI::Utils::kUpgrade})
        EXPECT_NE(engine::Resources::LoadTemplate(path), nullptr) << path;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Points the resource loader at a directory of its own, so a test can supply its own tables and
// atlases or leave one out.
class HandbookTables : public GameDataTest {
protected:
    void SetUp() override {
        // The base setup comes first because it creates dir_, in which the resource directory
        // lies.
        GameDataTest::SetUp();
        res_ = dir_ / "res";
        std::filesystem::create_directories(res_);
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir", res_.string());
        // Tables and templates loaded earlier in the process would otherwise be served from
        // memory. The teardown unloads again for the same reason, so that later tests do not see
        // these small tables.
        engine::Resources::UnloadAll();
    }
    void TearDown() override {
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
        engine::Resources::UnloadAll();
        GameDataTest::TearDown();
    }
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the next call reads it.
    void Write(const std::string& file, const std::string& text) { std::ofstream(res_ / file) << text; }
    std::filesystem::path res_;
};

TEST_F(HandbookTables, ANumberNamesAnItemOrItsCategoryAndAMissingTableReadsEmpty) {
    Write("IllustratedHandbookData.json",
          R"([{"No": 1, "Rarity": 3, "Name": "Apple", "Intro": "i"}, {"No": 2, "Rarity": 5, "Name": "Peach", "Intro": "i"},)"
          R"( {"No": 30001, "Rarity": 5, "Name": "Carp", "Intro": "i"}, {"No": "x", "Rarity": 1, "Name": "Bad"}])");
    Write("Fruit.atlas.json", R"({"sprites": [{"name": "Apple", "size": [8, 8]}, {"name": "Peach", "size": [8, 8]}]})");
    Write("Fish.atlas.json", R"({"sprites": [{"name": "Carp", "size": [8, 8]}]})");
    engine::LogCapture log;
    auto* config = engine::GameObject::Create("DataConfig")->AddComponent<UI::DataConfig>();
    // The fourth row, number 3 counted from zero, has text as its number; it is logged and left
    // out, and the three others load.
    EXPECT_EQ(config->GetTuJianConfigs().size(), 3u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"IllustratedHandbookData\" row 3"), 1u);

    // Multiples of 10000 name a category: 0 answers Peach and 30000 Carp, each with the category's
    // text key as name. 10000 is a known category without rows, so it sets the name but has no
    // sprite. 3 and 40000 match nothing.
    struct Case {
        int32_t no;
        const char* sprite;  // "" none
        const char* name;
    } cases[] = {
        {1, "Apple", "Apple"}, {0, "Peach", "DATACONFIG_GETSPRITEBYNO"}, {30000, "Carp", "DATACONFIG_GETSPRITEBYNO_3"},
        {3, "", "kept"},       {10000, "", "DATACONFIG_GETSPRITEBYNO_1"}, {40000, "", "kept"},
    };
    for (const Case& c : cases) {
        // A marker value shows when GetSpriteByNo leaves the name alone, as it does for numbers it
        // does not know.
        std::string name = "kept";
        engine::SpriteRef sprite = config->GetSpriteByNo(c.no, &name);
        EXPECT_EQ(sprite ? sprite->name : std::string(), c.sprite) << c.no;
        EXPECT_EQ(name, c.name) << c.no;
    }
    EXPECT_EQ(UI::DataConfig::GetSpriteByNameAndType("Apple", 6), nullptr);
    EXPECT_TRUE(config->GetSpritesFromTuJianData(nullptr).empty());

    log.Clear();
    // A table that is not there reads as an empty one and not as null, so Count can be called on
    // it. It is asked for twice to show that the warning is not repeated.
    EXPECT_EQ(config->GetKeepACConfig()->Count(), 0);
    EXPECT_EQ(config->GetKeepACConfig()->Count(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"KeepACData\" is not shipped"), 1u) << "one warning per table";
}

}  // namespace
