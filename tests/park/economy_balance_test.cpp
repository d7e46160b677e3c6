// The shipped economy tables are playable: a greedy player never waits long in the first two hours,
// lands unlock at widening gaps, gated levels come after their love, and nothing overflows at the caps.
#include <cmath>
#include <cstdio>

#include "engine/resources/Resources.h"
#include "foundation/modules/BaseModJson.h"
#include "game/data/GlobalData.h"
#include "lands_fixture.h"
#include "support/GreedyPlayer.h"

using namespace UI;
using Plume::Data::Json::JTokenPtr;

namespace {

// Gives the raw table, for columns the tests want to read before the game turns them into costs
// and earnings.
JTokenPtr Table(const char* name) { return BaseModJson::GetLocalJson(name); }

}  // namespace

TEST_F(LandGame, ShippedTablesKeepTheirCurves) {
    Boot();
    ASSERT_TRUE(Lands().IsLoad());
    ASSERT_EQ(Lands().LandInfos.size(), 8u);
    const auto lands = Table("LandData");
    for (int i = 0; i < 8; ++i) {
        const auto row = (*lands)[i];
        // The column holds the natural logarithm of a growth factor, so exp brings it back: about
        // 0.0953 in the table means a factor of 1.10, inside the band of 1.07 to 1.15.
        const double cost = std::exp((*row)["UpgradeCostP2"]->AsDouble());
        const double earning = std::exp((*row)["EarningP2"]->AsDouble());
        EXPECT_GE(cost, 1.07) << "land " << i;
        EXPECT_LE(cost, 1.15) << "land " << i;
        // Costs must outgrow earnings. With factors of 1.10 and 1.07, each level takes about 2.8%
        // longer to pay back than the one before.
        EXPECT_LT(earning, cost) << "land " << i;
        // The first upgrade costs at most 60 s of the land's level-1 income.
        LandInfo& land = Land(i);
        // Both sides are multiplied out to avoid dividing big numbers. A cost of 40 with 2 earned
        // every 3 s gives 40 * 3 = 120 against 2 * 60 = 120, which just passes.
        EXPECT_LE(land.Data.UpgradeCost * BigInteger(land.Data.EarningInterval), land.Data.Earning(1) * BigInteger(60))
            << "land " << i;
        // Land 0 has no predecessor to be compared with.
        if (i > 0) {
            EXPECT_GE(land.Data.UnlockCost, Land(i - 1).Data.UnlockCost * BigInteger(10)) << "land " << i;
        }
    }
    EXPECT_LE(Land(0).Data.UnlockCost, BigInteger(150));
    EXPECT_LE(Land(0).Data.EvolveCost() + Land(1).Data.EvolveCost(), BigInteger(1000));
    for (const auto& [id, land] : Lands().LandInfos)
        for (int e = 2; e <= EvolveData::MaxLevel; ++e) {
            // The step between neighbouring levels is bounded, not the rate itself: going from 2
            // to 5 is a rise of 2.5 and passes, from 2 to 7 is 3.5 and fails.
            const double rise = land->Data.GetEvolveRate(e) / land->Data.GetEvolveRate(e - 1);
            EXPECT_GE(rise, 1.5) << "land " << id << " evolve " << e;
            EXPECT_LE(rise, 3.0) << "land " << id << " evolve " << e;
        }
    EXPECT_GT(GameData::BaseAnimalGain, 1.0);
    EXPECT_LE(GameData::BaseAnimalGain, 1.1);
    EXPECT_GE(GameData::AnimalCostRate, 1.07);
    EXPECT_LE(GameData::AnimalCostRate, 1.15);
    // The same rule as for the lands: the gain grows more slowly than the price.
    EXPECT_LT(GameData::BaseAnimalGain, GameData::AnimalCostRate);
    // Technologies: gains rise with level, whole prices of coins, love, power or diamonds.
    for (ProduceInfo* info : ProduceMod::Ins()->ProduceInfos()) {
        for (int level = 1; level <= ProduceData::MaxLevel; ++level) {
            EXPECT_GT(info->Data.GetGainVal(level), info->Data.GetGainVal(level - 1)) << info->Data.ProduceType;
            // The price is asked for by the level the player stands on, so level - 1 runs from 0
            // to MaxLevel - 1 and covers each step up to the cap.
            const Item price = info->Data.GetUpCost(level - 1);
            EXPECT_LE(static_cast<int>(price.Type), 3);
            EXPECT_GT(price.Amount, 0);
        }
        if (IsLoweringType(info->Data.type())) { EXPECT_LT(info->Data.MaxGain, 1.0f); }
    }
}

TEST_F(LandGame, EverythingAtItsCapStaysFinite) {
    Boot();
    // Levels are written straight into the fields, so no purchase or its conditions get in the way
    // of reaching the cap.
    for (auto& [type, info] : ProduceMod::Ins()->_produceInfos) info.Level = ProduceData::MaxLevel;
    Lands().SetTotalPeople(Lands().GetTotalLandMaxAnimalNum() + 21);
    // 10^300 still fits in a double, whose largest value is about 1.8 * 10^308.
    const BigInteger limit = BigInteger::Pow10(300);
    for (auto& [id, land] : Lands().LandInfos) {
        land->Level = GameData::LandMaxLevel;
        land->EvolveLevel = EvolveData::MaxLevel;
        // The derived numbers in Data follow the two levels only after this call, which is why it
        // is repeated when EvolveLevel changes below.
        land->SetData();
        EXPECT_LT(land->Data.Earning(1), limit) << "land " << id;
        EXPECT_LT(land->Data.NextLevelEarning(), limit) << "land " << id;
        EXPECT_LT(land->Data.UpgradeCost, limit) << "land " << id;
        // A broken value could slip under the upper limit as zero or a negative number, so the
        // lower side is checked too.
        EXPECT_GT(land->Data.Earning(1), BigInteger(0)) << "land " << id;
        // The last evolve is bought one level below the cap, so its cost is read from there.
        land->EvolveLevel = EvolveData::MaxLevel - 1;
        land->SetData();
        EXPECT_LT(land->Data.EvolveCost(), limit) << "land " << id;
    }
    EXPECT_LT(Lands().AnimalCost(), limit);
    EXPECT_LT(Lands().GetEarningByTime(86400, 2.0), limit);
}

TEST_F(LandGame, AGreedyPlayerNeverWaitsLong) {
    Boot();
    park_test::GreedyPlayer player;
    // A whole day is played, while the longest wait is taken from the first 7200 s.
    const auto report = player.Play(86400, 7200);
    for (const auto& [id, at] : report.unlockAt) std::printf("land %d unlocks at %lld s\n", id, static_cast<long long>(at));
    std::printf("longest wait in the first 2 h: %lld s (ending at %lld s); longest wait on an evolve: %lld s (land %d at level %d); "
                "%lld actions, %lld animals\n",
                static_cast<long long>(report.longestWait), static_cast<long long>(report.longestWaitEnd),
                static_cast<long long>(report.longestGateWait), report.longestGateLand, report.longestGateLevel,
                static_cast<long long>(report.actions),
                static_cast<long long>(report.animals));
    EXPECT_LE(report.longestWait, 300);
    // A level that waits on an evolve gets it soon: its love comes in within the wait bound.
    EXPECT_LE(report.longestGateWait, 300);
    // The loop below reads all eight entries with at(), so a land still locked after the day must
    // stop the test here.
    ASSERT_EQ(report.unlockAt.size(), 8u);
    EXPECT_EQ(report.unlockAt.at(0), 0);
    // Two gaps need three unlock times, hence the start at 2. Unlocks at 0, 100 and 300 s give
    // gaps of 100 and 200 and a ratio of 2, which passes; a third unlock at 500 s would give 4 and
    // fail.
    for (int i = 2; i < 8; ++i) {
        const double before = static_cast<double>(report.unlockAt.at(i - 1) - report.unlockAt.at(i - 2));
        const double gap = static_cast<double>(report.unlockAt.at(i) - report.unlockAt.at(i - 1));
        EXPECT_GE(gap / before, 1.5) << "gap before land " << i;
        EXPECT_LE(gap / before, 3.0) << "gap before land " << i;
    }
}
