// The lands module and the land operations over a booted game with small tables: income, the tick,
// the order of the upgrade checks, unlocking, evolving, saves and restarts, and bad saves and tables.
#include <string>
#include <vector>

#include "engine/services/Log.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/boot/LoadingPanel.h"
#include "game/data/GlobalData.h"
#include "lands_fixture.h"
#include "world/animals/ModAnimals.h"

using namespace UI;
using Plume::Data::Json::JObject;
using Plume::Data::Json::JToken;

namespace {

// Land 0 pays 20 every 5 s, land 1 pays 6 every 7 s, land 2 pays 2 × trunc(3) every 10 s.
const char* kLands = R"([
  {"ID": 0, "EarningInterval": 5, "UnlockCost": "100", "EarningP1": "10", "EarningP2": 0.0, "UpgradeCostP1": "50", "UpgradeCostP2": 0.0},
  {"ID": 1, "EarningInterval": 7, "UnlockCost": "100", "EarningP1": "3", "EarningP2": 0.0, "UpgradeCostP1": "50", "UpgradeCostP2": 0.0},
  {"ID": 2, "EarningInterval": 10, "UnlockCost": "100", "EarningP1": "3", "EarningP2": 0.0, "UpgradeCostP1": "70", "UpgradeCostP2": 0.0}
])";
// Row n holds the love cost of leaving evolve level n+1 and the factor that level brings. The
// factors multiply up, so levels 1, 2 and 3 stand at 1, 2 and 4. The last row's cost of 0 marks
// the top, and its zero must not make a further evolve look affordable.
const char* kEvolve = R"([
  {"Land_Cost_0": "1000", "Land_EarningP_0": 1.0, "Land_Cost_1": "1000", "Land_EarningP_1": 1.0, "Land_Cost_2": "1000", "Land_EarningP_2": 1.0},
  {"Land_Cost_0": "2000", "Land_EarningP_0": 2.0, "Land_Cost_1": "2000", "Land_EarningP_1": 2.0, "Land_Cost_2": "2000", "Land_EarningP_2": 2.0},
  {"Land_Cost_0": "0", "Land_EarningP_0": 2.0, "Land_Cost_1": "0", "Land_EarningP_1": 2.0, "Land_Cost_2": "0", "Land_EarningP_2": 2.0}
])";
// Land 0: level 3 lies in part 1, which evolve level 2 reveals; level 10 has an effect piece.
const char* kLimits = R"([
  {"LandID": 0, "PartID": 0, "ItemID": "", "Level": 1},
  {"LandID": 0, "PartID": 1, "ItemID": "", "Level": 2},
  {"LandID": 0, "PartID": 1, "ItemID": "1,2", "Level": 3},
  {"LandID": 0, "PartID": 0, "ItemID": "3", "Level": 10},
  {"LandID": 1, "PartID": 0, "ItemID": "", "Level": 1},
  {"LandID": 2, "PartID": 0, "ItemID": "", "Level": 1}
])";
// Kind 1045 sits under land -1, which no land row has; the tests reach it as animalData.at(-1).
// The ids must differ across all rows, since a repeated AnimalID makes the load fail.
const char* kAnimals = R"([
  {"LandID": 0, "PartID": 0, "AnimalID": 1001, "MaxAmount": 5, "Limit": 1, "IsRare": 0},
  {"LandID": 0, "PartID": 1, "AnimalID": 1006, "MaxAmount": 5, "Limit": 2, "IsRare": 0},
  {"LandID": 1, "PartID": 0, "AnimalID": 1014, "MaxAmount": 5, "Limit": 1, "IsRare": 0},
  {"LandID": -1, "PartID": 0, "AnimalID": 1045, "MaxAmount": 1, "Limit": 1, "IsRare": 1}
])";

// The fixture puts the four small tables in place but does not boot. Each test calls Boot itself,
// so it can first set hooks or swap a table, and both then take part in the load.
class LandModule : public LandGame {
protected:
    void SetUp() override {
        LandGame::SetUp();
        UseTables({{"LandData", kLands}, {"LandEvolve", kEvolve}, {"LandLimit", kLimits}, {"AnimalData", kAnimals}});
    }
    // Tops up the purse by exactly the unlock cost, so that after the charge the coins are back
    // where they were. Lands must be unlocked in id order, or the state is Limit. A failed ASSERT
    // leaves only this helper and the calling test goes on.
    void Unlock(int id) {
        SetCoins(Data().TotalCoin() + Land(id).Data.UnlockCost);
        ASSERT_EQ(Land(id).Unlock(), OperateState::CanDo);
    }
};

}  // namespace

// With no land unlocked the module must still answer: the highest land is -1, there is no cheapest
// land, the income is 0 and the animals count as all at their maximum because there is nothing
// left to fill.
TEST_F(LandModule, AFreshGameOwnsNothing) {
    std::vector<int> offered;
    int hidden = 0;
    // The hooks are set before Boot so that an offer made during the load would be recorded too.
    // The list holding a single 0 after LoadingDone then shows that land 0 was offered exactly
    // once.
    LandHooks::ShowUnlockBtn = [&](LandInfo& land) { offered.push_back(land.Data.ID); };
    LandHooks::HideUnlockBtn = [&] { ++hidden; };
    Boot();
    EXPECT_EQ(Lands().HighestLand, -1);
    EXPECT_TRUE(Lands()._unlockLand.empty());
    EXPECT_EQ(Lands().TotalPeople(), 0);
    EXPECT_EQ(Lands().AnimalGain(), 1.0);
    EXPECT_EQ(Lands().AnimalCost(), BigInteger::FromDouble(GameData::AnimalBaseCost));
    EXPECT_EQ(Lands().GetSpentLeastLand(), nullptr);
    EXPECT_TRUE(Lands().AnimalIsAllMax());
    EXPECT_EQ(Lands().EarningPer(), BigInteger(0));
    EXPECT_EQ(Lands().animalData.at(-1).size(), 1u);

    LoadingPanel::LoadingDone.Invoke();
    EXPECT_EQ(offered, std::vector<int>{0});
    // Each unlock offers the next land; after the last the button goes.
    Unlock(0);
    Unlock(1);
    Unlock(2);
    EXPECT_EQ(offered, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(hidden, 1);
}

// The gain is applied before the truncation, not to the finished payout. At 0.5 land 1 pays 2 ×
// trunc(3 × 0.5) = 2 an interval, not half of 6. A time or gain of zero or less yields 0 and does
// not take coins away.
TEST_F(LandModule, IncomeOverTimeCountsWholeIntervalsPerLand) {
    Boot();
    Unlock(0);
    Unlock(1);
    EXPECT_EQ(Land(0).Data.Earning(1), BigInteger(20));
    EXPECT_EQ(Land(1).Data.Earning(1), BigInteger(6));
    // For 34 s, land 0 has 34 / 5 = 6 whole intervals and land 1 has 34 / 7 = 4, so the sum is 120
    // + 24 = 144. The 4 and 6 seconds left over pay nothing.
    struct Case {
        int64_t seconds;
        double gain;
        long long coins;
    } cases[] = {{34, 1, 6 * 20 + 4 * 6}, {-5, 1, 0}, {0, 1, 0}, {34, 0, 0}, {34, -1, 0}, {10, 0.5, 2 * 10 + 1 * 2}};
    for (const Case& c : cases)
        EXPECT_EQ(Lands().GetEarningByTime(c.seconds, c.gain), BigInteger(c.coins)) << c.seconds << " s x " << c.gain;
    // The game data reads the same through its hook.
    EXPECT_EQ(EconomyHooks::GetEarningByTime(34, 1), BigInteger(144));
    // Coins per second truncate per land: 20/5 + 6/7.
    EXPECT_EQ(Lands().EarningPer(), BigInteger(4));
}

TEST_F(LandModule, CoinsPerSecondTruncatePerLand) {
    Boot();
    // The first argument is the land's id, so lands 0 and 1 keep their factor of 2. The total
    // below depends on it: a buffed land 0 would give 30 / 5 = 6 coins a second instead of 4.
    DataStorage::Ins()->CoinAddBuff.Set(2, 1.0f);  // B = 3: 9 coins every 10 s
    Unlock(0);
    Unlock(1);
    Unlock(2);
    EXPECT_EQ(Land(2).Data.Earning(1), BigInteger(9));
    EXPECT_EQ(Land(2).EarningPer(), BigInteger(0));
    // Land by land this is 20/5 + 6/7 + 9/10, truncated to 4 + 0 + 0. Adding the fractions first
    // would give 5.75 and so 5.
    EXPECT_EQ(Lands().EarningPer(), BigInteger(4));
}

// The checks fall at 4.5, 5.5 and 10.5 seconds, half a second to either side of a payout, so the
// exact frame on which a tick lands does not decide the result.
TEST_F(LandModule, TheTickPaysEachLandOncePerInterval) {
    Boot();
    Unlock(0);  // every 5 s
    SetCoins(0);
    engine::Application::RunSeconds(4.5);
    EXPECT_EQ(Data().TotalCoin(), BigInteger(0));
    engine::Application::RunSeconds(1.0);
    EXPECT_EQ(Data().TotalCoin(), BigInteger(20));
    engine::Application::RunSeconds(5.0);
    EXPECT_EQ(Data().TotalCoin(), BigInteger(40));

}

// An interval of 1 is the shortest the table accepts, and the count-down must not skip a step
// between payouts. The limit table is cut to land 0 as well, because a piece naming a land without
// a row would stop the load.
TEST_F(LandModule, ALandWithIntervalOnePaysEveryTick) {
    UseTables({{"LandData", R"([{"ID": 0, "EarningInterval": 1, "UnlockCost": "0", "EarningP1": "1", "EarningP2": 0.0,
                               "UpgradeCostP1": "1", "UpgradeCostP2": 0.0}])"},
               {"LandEvolve", kEvolve}, {"LandLimit", R"([{"LandID": 0, "PartID": 0, "ItemID": "", "Level": 1}])"},
               {"AnimalData", kAnimals}});
    Boot();
    ASSERT_EQ(Lands().LandInfos.size(), 1u);
    Unlock(0);
    SetCoins(0);
    // CheckEarning is the tick's step.
    for (int i = 1; i <= 3; ++i) {
        Lands().CheckEarning();
        EXPECT_EQ(Data().TotalCoin(), BigInteger(2 * i));
    }
}

// A double keeps about 16 digits, so 20 added to 10^40 would vanish in it; the purse has to be
// summed as a big integer. Five calls make up one interval of land 0.
TEST_F(LandModule, PayoutsAddExactlyToHugePurses) {
    Boot();
    Unlock(0);
    const BigInteger purse = BigInteger::Pow10(40);
    SetCoins(purse);
    for (int i = 0; i < 5; ++i) Lands().CheckEarning();
    EXPECT_EQ(Data().TotalCoin(), purse + BigInteger(20));
    // 5 × 10^12 seconds are 10^12 intervals, which is past 32 bits, so the interval count must
    // stay 64 bits wide until it is multiplied.
    EXPECT_EQ(Lands().GetEarningByTime(int64_t{5} * 1000000000000, 1), BigInteger(20) * BigInteger(1000000000000LL));
}

// If the tick from before the restart went on beside the new one, the count-down would run twice
// as fast, and 5.5 seconds would bring two payouts and 40 coins instead of 20.
TEST_F(LandModule, ARestartRunsOneTick) {
    Boot();
    Unlock(0);
    Restart();
    SetCoins(0);
    engine::Application::RunSeconds(5.5);
    EXPECT_EQ(Data().TotalCoin(), BigInteger(20));
}

// The order is top level, then coins, then evolve limit. A land that fails several checks reports
// the first one, and the free upgrade leaves out the coin check but keeps the other two.
TEST_F(LandModule, UpgradeChecksComeInOrder) {
    Boot();
    Unlock(0);
    LandInfo& land = Land(0);
    const BigInteger cost = land.Data.UpgradeCost;  // 50 at every level
    // The field state is the answer to a paid upgrade and free the answer to one by video. With 10
    // coins at level 2 both faults hold: the paid way says NotEnough, while the free way, blind to
    // coins, says Limit.
    struct Case {
        const char* what;
        int level;
        long long coins;
        OperateState state;
        OperateState free;
    } cases[] = {
        {"top, coins short", GameData::LandMaxLevel, 0, OperateState::Max, OperateState::Max},
        {"coins short", 1, 49, OperateState::NotEnough, OperateState::CanDo},
        {"at the limit", 2, 50, OperateState::Limit, OperateState::Limit},
        {"short coins at the limit", 2, 10, OperateState::NotEnough, OperateState::Limit},
        {"can do", 1, 50, OperateState::CanDo, OperateState::CanDo},
    };
    for (const Case& c : cases) {
        // The level is written directly, so SetData has to follow to bring the cost and payout in
        // line with it.
        land.Level = c.level;
        land.SetData();
        SetCoins(c.coins);
        EXPECT_EQ(land.UpgradeState(), c.state) << c.what;
        EXPECT_EQ(land.CanUpgrade(), c.state == OperateState::CanDo) << c.what;
        // This comes after the two state checks because it really upgrades when it can, and the
        // raised level would change their answers. When it refuses, the level must stay as it was.
        EXPECT_EQ(land.UpgradeAD(), c.free) << c.what;
        if (c.free != OperateState::CanDo) { EXPECT_EQ(land.Level, c.level) << c.what; }
        EXPECT_EQ(Data().TotalCoin(), BigInteger(c.coins)) << c.what << ": a free upgrade takes no coins";
    }
    EXPECT_EQ(cost, BigInteger(50));
}

TEST_F(LandModule, APaidUpgradeRaisesTheLevelAndTellsTheTutorial) {
    Boot();
    Unlock(0);
    std::vector<int> levels;
    // The listener is kept in a named object because Remove needs the same one again. The event is
    // static and outlives the test, while the lambda refers to a local vector, so it must be taken
    // out before the test ends.
    const GameEvent<int32_t>::Listener listener = [&](int32_t level) { levels.push_back(level); };
    LandInfo::UpgradeAction.Add(listener);
    std::vector<int> revealed;
    int effects = 0;
    LandHooks::GenerateMapPiece = [&](const LandPiece& piece, bool) { revealed.push_back(piece.LandPart); };
    LandHooks::ShowUpgradeAt = [&](const LandPiece&) { ++effects; };
    SetCoins(120);
    // The first upgrade takes 120 to 70 coins. The second is refused with 70 in hand, which is
    // enough for the cost of 50, so it can only be the evolve limit that stops it. The refusal
    // must not reach the listener, hence the levels 2 and 3 alone.
    EXPECT_EQ(Land(0).Upgrade(), OperateState::CanDo);
    EXPECT_EQ(Data().TotalCoin(), BigInteger(70));
    EXPECT_EQ(Land(0).upADCountDown, 1);
    // Level 3 needs evolve level 2.
    EXPECT_EQ(Land(0).Upgrade(), OperateState::Limit);
    SetLove(1000);
    EXPECT_EQ(Land(0).Evolve(), OperateState::CanDo);
    EXPECT_EQ(Data().TotalLove(), BigInteger(0));
    EXPECT_EQ(Land(0).Upgrade(), OperateState::CanDo);
    LandInfo::UpgradeAction.Remove(listener);
    EXPECT_EQ(levels, (std::vector<int>{2, 3}));
    EXPECT_EQ(revealed, (std::vector<int>{1, 1}));  // the evolve's part, then level 3's piece
    EXPECT_EQ(effects, 2);                          // the level-10 piece's effect after every upgrade
}

TEST_F(LandModule, UnlockingGoesInIdOrderAndIsSavedAtOnce) {
    Boot();
    bool before = false;
    SetCoins(1000);
    // The purse holds ten times the cost, so the refusal comes from the order of the lands and not
    // from the coins. The callback passed in runs only when the unlock goes through; both refusals
    // leave the flag false.
    EXPECT_EQ(Land(1).Unlock([&] { before = true; }), OperateState::Limit);
    EXPECT_FALSE(before);
    SetCoins(99);
    EXPECT_EQ(Land(0).Unlock([&] { before = true; }), OperateState::NotEnough);
    EXPECT_FALSE(before);
    Unlock(0);
    SetCoins(1000);
    EXPECT_EQ(Land(2).Unlock(), OperateState::Limit);
    EXPECT_EQ(Land(1).Unlock([&] { before = true; }), OperateState::CanDo);
    EXPECT_TRUE(before);
    EXPECT_EQ(Lands().HighestLand, 1);
    ASSERT_EQ(Lands()._unlockLand.size(), 2u);
    // The unlocked list holds pointers to the module's own land objects, not copies, so a change
    // to a land is seen through either of them.
    EXPECT_EQ(Lands()._unlockLand.back(), &Land(1));
    EXPECT_TRUE(Lands().CheckLandUnLock(1));
    EXPECT_FALSE(Lands().CheckLandUnLock(2));
    // Both the land and the coins it cost are in the committed store, without any other save.
    const auto lands = BaseModJson::GetJson("LandInfo");
    EXPECT_TRUE((*(*lands)["1"])["IsUnlock"]->AsBool());
    const auto data = BaseModJson::GetJson("DataJson");
    // 1000 coins less the cost of 100. Were only the land committed, a game that stopped here
    // would come back with the land unlocked and the coins still in the purse.
    EXPECT_EQ((*data)["TotalCoin"]->OptString(), "900") << data->ToString();
    // It pays a full interval later.
    SetCoins(0);
    for (int i = 0; i < 6; ++i) Lands().CheckEarning();
    EXPECT_EQ(Data().TotalCoin(), BigInteger(20));  // land 0 only (its count-down started earlier)
    Lands().CheckEarning();
    EXPECT_EQ(Data().TotalCoin(), BigInteger(26));
}

// The two evolves cost 1000 and 2000, leaving 2000 of 5000. At the top the table's cost is 0,
// which this love would cover, so the level must be checked before the cost. The video way is
// refused in the same manner.
TEST_F(LandModule, EvolvingAtTheTopChargesNothing) {
    Boot();
    Unlock(0);
    SetLove(5000);
    EXPECT_EQ(Land(0).Evolve(), OperateState::CanDo);
    EXPECT_EQ(Land(0).Evolve(), OperateState::CanDo);
    EXPECT_EQ(Data().TotalLove(), BigInteger(2000));
    EXPECT_TRUE(Land(0).IsMaxEvolve());
    EXPECT_EQ(Land(0).Evolve(), OperateState::Max);
    EXPECT_EQ(Land(0).EvolveAD(), OperateState::Max);
    EXPECT_EQ(Data().TotalLove(), BigInteger(2000));
    EXPECT_EQ(Land(0).EvolveLevel, 3);
    EXPECT_DOUBLE_EQ(Land(0).EvolveRate(), 2.0);  // factors 1, 2, 2: products 1, 2, 4
    EXPECT_EQ(Land(0).Data.NextEvolveEarning(), Land(0).Data.Earning(1));
}

// From 0 a time stamp does not store its value but moves the count to 1, the same value a paid
// upgrade leaves; only the next call stores the 5000. A free upgrade puts the count back to 0,
// which closes the window until it is armed again.
TEST_F(LandModule, VideoWindowsArmOnlyAfterAPaidOperation) {
    Boot();
    Unlock(0);
    LandInfo& land = Land(0);
    land.upADCountDown = 0;
    land.SetADUpTimeStamp(5000);
    EXPECT_EQ(land.upADCountDown, 1);
    land.SetADUpTimeStamp(5000);
    EXPECT_EQ(land.upADCountDown, 5000);
    land.evADCountDown = 0;
    land.SetADEnTimeStamp(7000);
    EXPECT_EQ(land.evADCountDown, 1);
    // Saved as flat values and read back.
    Restart();
    EXPECT_EQ(Land(0).upADCountDown, 5000);
    EXPECT_EQ(Land(0).evADCountDown, 1);
    SetCoins(0);
    EXPECT_EQ(Land(0).UpgradeAD(), OperateState::CanDo);
    EXPECT_EQ(Land(0).upADCountDown, 0);
}

// The total is made up again from the saved amounts, and kinds under land -1 must be part of that
// sum. Leaving them out would lower the price of the next animal after each restart.
TEST_F(LandModule, ARareKindCountsAfterARestart) {
    Boot();
    AnimalInfo& panda = Lands().animalData.at(-1).front();
    panda.Amount += 1;
    Lands().SetTotalPeople(Lands().TotalPeople() + 1);
    Restart();
    EXPECT_EQ(Lands().TotalPeople(), 1);
    EXPECT_EQ(Lands().animalData.at(-1).front().Amount, 1);
}

// Lands that can be upgraded now come before cheaper ones that cannot. Land 0 at level 2 still
// costs 50, but its next level needs evolve level 2, so land 1 is offered.
TEST_F(LandModule, TheCheapestUpgradeIsOfferedAndATieGoesToTheFirstUnlocked) {
    Boot();
    Unlock(0);
    Unlock(1);
    Unlock(2);
    SetCoins(1000);
    EXPECT_EQ(Lands().GetSpentLeastLand(), &Land(0));  // 50, 50 and 70
    Land(0).Level = 2;  // at its limit: not upgradable
    Land(0).SetData();
    EXPECT_EQ(Lands().GetSpentLeastLand(), &Land(1));
    SetCoins(10);
    EXPECT_EQ(Lands().GetSpentLeastLand(), &Land(0));  // none upgradable: the first unlocked
    EXPECT_TRUE(Lands().CanUpLandTask(0));
    // Three lands at evolve level 1 have two evolves each before the top of 3, six in all. A task
    // asking for a seventh could not be finished.
    EXPECT_TRUE(Lands().CanEvolveLandTask(6));
    EXPECT_FALSE(Lands().CanEvolveLandTask(7));
}

TEST_F(LandModule, AnimalsSetThePriceAndTheEarningFactor) {
    Boot();
    // These are static values shared by the whole process, so they are kept here and put back at
    // the end; otherwise later tests would run with this test's prices.
    const double rate = GameData::AnimalCostRate, base = GameData::AnimalBaseCost, gain = GameData::BaseAnimalGain;
    GameData::AnimalCostRate = 1.1;
    GameData::AnimalBaseCost = 100;
    GameData::BaseAnimalGain = 1.05;
    // Sets the price again from the new base before the listeners are added, so the journal starts
    // with the change to 3 and the old price it shows is 100.
    Lands().SetTotalPeople(0);
    std::vector<std::string> journal;
    const GameEvent<int32_t>::Listener people = [&](int32_t n) {
        journal.push_back("people " + std::to_string(n) + " at " + Lands().AnimalCost().ToString());
    };
    const GameEvent<>::Listener cost = [&] { journal.push_back("cost " + Lands().AnimalCost().ToString()); };
    Lands().PeopleChange.Add(people);
    Lands().AnimalCostChange.Add(cost);
    Lands().SetTotalPeople(3);
    // PeopleChange fires before the price is worked out again, so its listener still reads 100.
    // The new price is 100 × 1.1^3 = 133.1, truncated to 133, and is ready when AnimalCostChange
    // fires.
    EXPECT_EQ(journal, (std::vector<std::string>{"people 3 at 100", "cost 133"}));
    EXPECT_DOUBLE_EQ(Lands().AnimalGain(), std::pow(1.05, 3));
    Lands().PeopleChange.Remove(people);
    Lands().AnimalCostChange.Remove(cost);
    GameData::AnimalCostRate = rate;
    GameData::AnimalBaseCost = base;
    GameData::BaseAnimalGain = gain;
}

TEST_F(LandModule, BuffsChangeThePayoutOnlyInWholeUnits) {
    // Three income magical animals at 50, 49 and 1 %: none, the first, the first two or all three
    // unlocked give 0, 50, 99 and 100 %.
    UseTables({{"MagicalAnimalInfo", R"({"MagicalAnimalInfo": {"Values": [
        [1, 9001, 1, "MagicalBuff_1", 50, 50, 50, 50, 50], [2, 9002, 1, "MagicalBuff_1", 49, 49, 49, 49, 49],
        [3, 9003, 1, "MagicalBuff_1", 1, 1, 1, 1, 1]]}})"}});
    Boot();
    Unlock(0);  // 10 coins before the factor
    // The factor is 2 plus the whole part of both buffs together. A coin buff of 0.5 and one
    // animal's 50 % make a whole unit and pay 30, while 99 % from two animals still pays 20. Three
    // animals must add up to a full 1; a sum a hair below it would lose the unit.
    struct Case {
        float coinBuff;
        int unlocked;
        long long payout;
    } cases[] = {{0, 0, 20}, {0.3f, 0, 20}, {1.0f, 0, 30}, {0.5f, 1, 30}, {0, 3, 30}, {0, 2, 20}};
    auto& animals = *ModAnimals::Ins();
    for (const Case& c : cases) {
        DataStorage::Ins()->CoinAddBuff.Set(0, c.coinBuff);
        for (int i = 0; i < 3; ++i) animals.magical_ani_data[9001 + i] = UI::MagicalAnimalData(0, i < c.unlocked, "");
        animals.BuildMagicAnimal();
        EXPECT_EQ(Land(0).Data.Earning(1), BigInteger(c.payout)) << c.coinBuff << " and " << c.unlocked << " animals";
    }
}

TEST_F(LandModule, BadSavedValuesAreClampedAndLogged) {
    Boot();
    auto lands = JObject::New();
    lands->Add("0", JToken::Parse(R"({"IsUnlock": true, "Level": -4, "EvolveLevel": 99})"));
    lands->Add("1", JToken::Parse(R"({"IsUnlock": "yes", "Level": 1000000, "EvolveLevel": 0})"));
    BaseModJson::SaveJson("LandInfo", lands);
    BaseModJson::SaveJson("AnimalInfo", JToken::Parse(R"({"1001": {"Amount": -3}, "1045": {"Amount": 2}})"));
    // The values go through the committed store and a reset, so Boot reads them as it would a
    // player's save. The log is captured after the reset and therefore counts the load's lines
    // alone.
    engine::PlayerPrefs::Save();
    engine::Application::Reset();
    engine::LogCapture log;
    Boot();
    EXPECT_EQ(Land(0).Level, 1);
    EXPECT_EQ(Land(0).EvolveLevel, 3);
    EXPECT_FALSE(Land(1).IsUnlock);
    EXPECT_EQ(Land(1).Level, GameData::LandMaxLevel);
    EXPECT_EQ(Land(1).EvolveLevel, 1);
    EXPECT_EQ(Lands().animalData.at(0).front().Amount, 0);
    // The amount of -3 becomes 0 and the 2 is kept, though the kind's MaxAmount is 1, so the total
    // is 2.
    EXPECT_EQ(Lands().TotalPeople(), 2);
    // The five are level -4, evolve level 99, level 1000000, evolve level 0 and amount -3. The
    // text "yes" is no such case: it reads as locked, which also keeps the highest land at 0.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "clamped"), 5u);
    EXPECT_EQ(Lands().HighestLand, 0);
}

TEST_F(LandModule, EvolveCostsFollowTheTechnology) {
    Boot();
    Unlock(0);
    const auto table = JToken::Parse(R"([{"GainVal_4": 0.2, "UpType_4": 1, "UpCost_4": 5},
                                         {"GainVal_4": 0.3, "UpType_4": 1, "UpCost_4": 5}])");
    auto& infos = ProduceMod::Ins()->_produceInfos;
    struct Case {
        int level;
        long long cost;
    } cases[] = {{0, 1000}, {1, 800}, {2, 699}};  // 1 − 0.3f widened is 0.69999998...
    for (const Case& c : cases) {
        // The entry has to be replaced, since a plain insert would keep the one from an earlier
        // case. Each level takes its own row's gain and not the sum: level 2 lowers the cost by
        // 0.3, where 0.2 + 0.3 would give 500.
        infos.insert_or_assign(ProduceType::EvolveCost,
                               ProduceInfo(JToken::Parse("{\"Level\": " + std::to_string(c.level) + "}"),
                                           ProduceData(table, ProduceType::EvolveCost)));
        EXPECT_EQ(Land(0).Data.EvolveCost(), BigInteger(c.cost)) << "level " << c.level;
    }
}

// A table fault stops the lands from loading with a message naming its place.
TEST_F(LandModule, BadTablesFailTheLoad) {
    // Each case names the tables that replace good ones and the piece of text the log must hold.
    // Rows are counted from 0, so the second animal row is row 1. In the last case land 0 has a
    // capacity for evolve level 1 only, while the evolve table has three levels.
    struct Case {
        const char* what;
        std::map<std::string, std::string> tables;
        const char* fragment;
    } cases[] = {
        {"a repeated kind",
         {{"AnimalData", R"([{"LandID": 0, "PartID": 0, "AnimalID": 1001, "MaxAmount": 5, "Limit": 1, "IsRare": 0},
                             {"LandID": 1, "PartID": 0, "AnimalID": 1001, "MaxAmount": 5, "Limit": 1, "IsRare": 0}])"}},
         "\"AnimalData\" row 1 column \"AnimalID\""},
        {"a piece of no land",
         {{"LandLimit", R"([{"LandID": 5, "PartID": 0, "ItemID": "", "Level": 1}])"}},
         "\"LandLimit\" row 0 column \"LandID\""},
        {"items as a number", {{"LandLimit", R"([{"LandID": 0, "PartID": 0, "ItemID": 3, "Level": 1}])"}},
         "\"LandLimit\" row 0 column \"ItemID\""},
        {"ids out of order",
         {{"LandData", R"([{"ID": 1, "EarningInterval": 5, "UnlockCost": "100", "EarningP1": "10", "EarningP2": 0.0,
                            "UpgradeCostP1": "50", "UpgradeCostP2": 0.0}])"}},
         "\"LandData\" row 0 column \"ID\""},
        {"no evolve rows", {{"LandEvolve", "[]"}}, "\"LandEvolve\": has no rows"},
        {"no capacity for a level",
         {{"LandEvoGain", R"({"Land_0": {"Values": [[1, 1, 3, 1001, 0]]}, "Land_1": {"Values": [[1, 1, 3, 0, 0], [2, 3, 5, 0, 2], [3, 3, 7, 0, 2]]},
                             "Land_2": {"Values": [[1, 1, 3, 0, 0], [2, 3, 5, 0, 2], [3, 3, 7, 0, 2]]}})"}},
         "land 0: no capacity for evolve level 2"},
    };
    for (const Case& c : cases) {
        // The map is built anew for each case, so a fault from one case cannot cause the message
        // expected in the next.
        std::map<std::string, std::string> tables = {
            {"LandData", kLands}, {"LandEvolve", kEvolve}, {"LandLimit", kLimits}, {"AnimalData", kAnimals}};
        for (const auto& [name, text] : c.tables) tables[name] = text;
        UseTables(tables);
        engine::Application::Reset();
        engine::LogCapture log;
        Boot();
        // A failed load leaves the module in place but not loaded, so callers can ask IsLoad
        // instead of meeting a null module.
        ASSERT_TRUE(LandMod::Ins()) << c.what;
        EXPECT_FALSE(Lands().IsLoad()) << c.what;
        bool named = false;
        for (const auto& line : log.Lines()) named = named || line.text.find(c.fragment) != std::string::npos;
        EXPECT_TRUE(named) << c.what << ": no log line holds " << c.fragment;
    }
}
