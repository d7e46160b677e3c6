// The fishing module over a booted game: fishing times after time away (the clock's recompute 5 s
// after it starts), the one-a-second regeneration, saving the period start, damaged saves, the
// rarity draw and the catch pick with its fall-backs, and the checks of the fishing tables.
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/math/Random.h"
#include "engine/services/Log.h"
#include "foundation/modules/BaseModJson.h"
#include "lands_fixture.h"
#include "minigames/fishing/FishMod.h"

using namespace UI;
namespace Json = Plume::Data::Json;

namespace {

// Checks how fishing times are counted, saved and regained, and how a catch is picked from the
// tables. Saves and tables have to be stored before Boot, which loads them; the day check a few
// seconds later turns the saved period start into regained times. OffLineTime marks when the
// running 300 s period began, so whole periods since then give times and the remainder shortens
// the countdown. Loops that boot once per case call TearDown and SetUp in between, so one case
// leaves nothing to the next.
class Fishing : public LandGame {
protected:
    static FishMod& Mod() { return *FishMod::Ins(); }
    static int64_t Now() { return engine::Clock::UnixSeconds(); }
    // Stores a fishing save, as the text given.
    static void StoreText(const std::string& text) { BaseModJson::SaveJson(FishMod::kSaveKey, *Json::JToken::Parse(text)); }
    static void Store(int64_t times, int64_t off) {
        StoreText("{\"Times\":" + std::to_string(times) + ",\"OffLineTime\":" + std::to_string(off) + "}");
    }
    static Json::JTokenPtr Saved() { return BaseModJson::GetJson(FishMod::kSaveKey); }
    // Runs until the clock's day check has recomputed the times (5 s after the first frame).
    static void PastRecompute() { engine::Application::RunSeconds(5.05); }
};

TEST_F(Fishing, TimesAfterTimeAway) {
    struct Case {
        const char* name;
        int64_t times;
        int64_t away;  // seconds from the saved period start to the recompute
        int32_t count;
        // Seconds left in the period after the recompute. Away 650 s is two whole periods and 50
        // s: 2 + 2 times and 300 - 50 = 250 left. At five times it rests at 300.
        int64_t countdown;
    } cases[] = {
        {"two periods of 300 s regain two", 2, 650, 4, 250},
        {"enough periods fill up", 3, 600, 5, 300},
        {"far more than enough fill up to five only", 3, 90000, 5, 300},
        {"a part period only counts down", 4, 120, 4, 180},
        {"a short absence on a new day adds only whole periods", 1, 310, 2, 290},
        {"nothing regained at zero", 0, 0, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recompute runs 5 s after start.
        Store(c.times, Now() + 5 - c.away);
        Boot();
        PastRecompute();
        EXPECT_EQ(Mod().GetRemainFishingTimes(), c.count);
        // One regeneration pass has run since the recompute.
        EXPECT_NEAR(static_cast<double>(Mod().time), static_cast<double>(c.countdown), 1.0);
        TearDown();
        SetUp();
    }
}

TEST_F(Fishing, FullTimesKeepTheSaveTimeAndStayFull) {
    Boot();
    EXPECT_EQ(Mod().GetRemainFishingTimes(), 5) << "a first start is full";
    engine::Application::RunSeconds(30);
    SaveAll();
    // With full times no period is running, so the time of saving is stored.
    EXPECT_EQ((*Saved())["OffLineTime"]->AsLong(), Now());
    EXPECT_EQ((*Saved())["Times"]->AsInt(), 5);
    // Restarts the game by hand, without the fixture's TearDown, so that the second Boot loads the
    // save just written.
    engine::Application::Reset();
    BaseModJson::ReleaseAllHeld();
    // 5000 s holds 16 whole periods, yet the count stays at five.
    engine::Clock::Advance(5000);
    Boot();
    PastRecompute();
    EXPECT_EQ(Mod().GetRemainFishingTimes(), 5);
    EXPECT_EQ(Mod().GetFishTiemsRemainTime(), 300);
}

TEST_F(Fishing, AboveFiveNothingIsRegainedUntilFourOrLess) {
    Boot();
    PastRecompute();
    // With a number given, AddFishTimes goes past five; without one it refuses at five or more.
    Mod().AddFishTimes(5);
    EXPECT_EQ(Mod().GetRemainFishingTimes(), 10);
    engine::Application::RunSeconds(20);
    EXPECT_EQ(Mod().GetFishTiemsRemainTime(), 300);
    EXPECT_TRUE(Mod().IsTimesFull());
    EXPECT_FALSE(Mod().AddFishTimes()) << "one time is added only at 4 or less";
    // Six spends take 10 down to 4, the first count at which the countdown runs.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(Mod().SubtractFishTimes());
    EXPECT_EQ(Mod().GetRemainFishingTimes(), 4);
    // The half second keeps the check away from the edge of the tenth pass; 300 - 10 leaves 290.
    engine::Application::RunSeconds(10.5);
    EXPECT_NEAR(Mod().GetFishTiemsRemainTime(), 290, 1);
}

TEST_F(Fishing, ACountdownReachingZeroRegainsOneAndTellsListeners) {
    // At the recompute 298 s of the period are over, so 2 s are left: the count is still 4 there,
    // and the fifth time comes within the next 3 s.
    Store(4, Now() + 5 - 298);
    Boot();
    std::vector<int32_t> told;
    // The first argument is the key under which the listener is removed again.
    FishMod::AddFishTimesChanged(this, [&](int32_t n) { told.push_back(n); });
    PastRecompute();
    EXPECT_EQ(Mod().GetRemainFishingTimes(), 4) << "the recompute raises nothing";
    EXPECT_TRUE(told.empty());
    engine::Application::RunSeconds(3);
    EXPECT_EQ(Mod().GetRemainFishingTimes(), 5);
    EXPECT_EQ(told, (std::vector<int32_t>{5}));
    // Back at five, the countdown returns to 300 and does not move on.
    engine::Application::RunSeconds(1);
    EXPECT_EQ(Mod().GetFishTiemsRemainTime(), 300);
    FishMod::RemoveFishTimesChanged(this);
    Mod().SubtractFishTimes();
    EXPECT_EQ(told.size(), 1u) << "a removed listener hears nothing";
}

TEST_F(Fishing, SpendingAndAddingTellTheNewCountBeforeTheyWriteIt) {
    Boot();
    PastRecompute();
    std::vector<std::pair<int32_t, int32_t>> told;  // (told, count at that moment)
    // Reading the count inside the callback shows whether the event comes before or after the
    // write.
    FishMod::AddFishTimesChanged(this, [&](int32_t n) { told.emplace_back(n, Mod().GetRemainFishingTimes()); });
    Mod().SubtractFishTimes();
    Mod().AddFishTimes();
    Mod().AddFishTimes(3);
    Mod().FullFishTimes();
    // New count first, old count second: a spend goes 5 to 4, an add 4 to 5, three more 5 to 8,
    // and FullFishTimes brings 8 down to 5. A listener has to use its argument, because the getter
    // still gives the old count.
    EXPECT_EQ(told, (std::vector<std::pair<int32_t, int32_t>>{{4, 5}, {5, 4}, {8, 5}, {5, 5}}));
    for (int i = 0; i < 5; ++i) Mod().SubtractFishTimes();
    told.clear();
    EXPECT_FALSE(Mod().SubtractFishTimes());
    EXPECT_EQ(Mod().GetRemainFishingTimes(), 0);
    EXPECT_TRUE(told.empty()) << "a failed spend raises nothing";
    FishMod::RemoveFishTimesChanged(this);
}

TEST_F(Fishing, TheFirstSecondsCountDownFromTheStartValue) {
    // The 10 s away have no effect yet, since the checks below end before the recompute.
    Store(2, Now() - 10);
    Boot();
    EXPECT_EQ(Mod().time, FishMod::kInitialCountdown - 1) << "the first pass runs at once";
    engine::Application::RunSeconds(3.05);
    // Passes at 0, 1, 2 and 3 s make four; the 0.05 s makes sure of the last one.
    EXPECT_EQ(Mod().time, FishMod::kInitialCountdown - 4);
    EXPECT_EQ(Mod().GetRemainFishingTimes(), 2);
}

TEST_F(Fishing, ASaveBeforeTheRecomputeKeepsTheLoadedPeriodStart) {
    const int64_t start = Now() - 100;
    Store(2, start);
    Boot();
    engine::Application::RunSeconds(2);
    // Pausing writes a save. Before the recompute the countdown still runs from its start value
    // and says nothing about the real period, so the loaded start has to be written back
    // unchanged; a start worked out from the countdown would shift the period.
    Mod().OnApplicationPause(true);
    EXPECT_EQ((*Saved())["OffLineTime"]->AsLong(), start);
    PastRecompute();
    SaveAll();
    // Worked through: at the recompute 105 s have passed, so 195 are left, and now + (195 - 300)
    // is 105 s ago, the loaded start. Whole seconds allow a difference of 1.
    EXPECT_NEAR(static_cast<double>((*Saved())["OffLineTime"]->AsLong()), static_cast<double>(start), 1.0)
        << "after the recompute the period start is now + (countdown - 300), the same moment";
}

TEST_F(Fishing, AClockSetBackKeepsTheCount) {
    // The stored moment lies an hour ahead, so the time away is negative; it must neither take
    // times off nor stretch the countdown beyond 300.
    Store(2, Now() + 3600);
    Boot();
    PastRecompute();
    EXPECT_EQ(Mod().GetRemainFishingTimes(), 2);
    EXPECT_NEAR(Mod().GetFishTiemsRemainTime(), 300, 1);
}

TEST_F(Fishing, ADamagedSaveStartsFull) {
    // Four kinds of damage: a number stored as text, a missing field, a fraction where a whole
    // number belongs, and a list in place of the object.
    for (const char* text : {R"({"Times":"3","OffLineTime":5})", R"({"Times":3})", R"({"Times":2.5,"OffLineTime":1})", R"([1,2])"}) {
        SCOPED_TRACE(text);
        StoreText(text);
        // The capture starts before Boot, because the save is read and reported during it.
        engine::LogCapture log;
        Boot();
        EXPECT_EQ(Mod().GetRemainFishingTimes(), 5);
        EXPECT_GE(log.Count(engine::LogLevel::Error, "NewFishData"), 1u);
        // The recompute must not bring back anything from the damaged save.
        PastRecompute();
        EXPECT_EQ(Mod().GetRemainFishingTimes(), 5);
        TearDown();
        SetUp();
    }
}

TEST_F(Fishing, RarityDraws) {
    struct Case {
        const char* name;
        // Slot i holds the weight of rarity i + 1, so a weight in the second slot draws rarity 2.
        std::vector<int32_t> weights;
        std::vector<int32_t> allowed;
    } cases[] = {
        {"all zero draws rarity 1", {0, 0, 0, 0, 0, 0, 0, 0, 0}, {1}},
        {"one weight draws its rarity", {0, 10, 0, 0, 0, 0, 0, 0, 0}, {2}},
        {"the last slot", {0, 0, 0, 0, 0, 0, 0, 0, 1}, {9}},
        {"two slots", {0, 0, 3, 0, 0, 0, 0, 7, 0}, {3, 8}},
    };
    engine::Random::Default().Seed(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FishRateData rate;
        rate.weights = c.weights;
        std::vector<int32_t> seen;
        // With weights 3 and 7, the chance that 200 draws miss one of the two is negligible, so
        // both are expected to turn up.
        for (int i = 0; i < 200; ++i) {
            const int32_t star = rate.GetStarByRandom();
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), star), c.allowed.end()) << star;
            if (std::find(seen.begin(), seen.end(), star) == seen.end()) seen.push_back(star);
        }
        EXPECT_EQ(seen.size(), c.allowed.size()) << "every rarity with a weight is drawn";
    }
}

// Two fish of rarity 1 and one golden of rarity 5; area 0 holds fish 1, area 1 fish 5 only.
const char* kSmallFish = R"([
  {"ID":1,"FishType":0,"Rare":1,"AwardType":1,"MinLength":10,"MaxLength":20,"MinValue":60,"MaxValue":120,"WheGol":0,"FishName":"tj_carp"},
  {"ID":2,"FishType":1,"Rare":1,"AwardType":1,"MinLength":1,"MaxLength":2,"MinValue":60,"MaxValue":60,"WheGol":0,"FishName":"tj_old_boot"},
  {"ID":5,"FishType":0,"Rare":5,"AwardType":0,"MinLength":10,"MaxLength":20,"MinValue":5,"MaxValue":10,"WheGol":1,"FishName":"tj_golden_carp"}
])";

TEST_F(Fishing, TheCatchPickFallsBackWhereTheTablesLeaveItEmpty) {
    struct Case {
        const char* name;
        const char* rate;  // weights of the normal throw
        MapArea area;
        // The pick is random, so more than one ID may be right.
        std::vector<int32_t> ids;  // what the pick may give; empty: nothing
        bool logged;
    } cases[] = {
        {"the drawn rarity in the area", "1,0,0,0,0,0,0,0,0", 0, {1}, false},
        {"no fish of the drawn rarity in the area: its fish of any rarity", "0,0,0,0,1,0,0,0,0", 0, {1}, true},
        {"an area without fish: any fish of the drawn rarity", "1,0,0,0,0,0,0,0,0", 7, {1, 2}, true},
        {"no fish of the drawn rarity anywhere and none in the area", "0,0,1,0,0,0,0,0,0", 7, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string w = c.rate;
        std::string stars;
        for (int k = 1, pos = 0; k <= 9; ++k) {
            const size_t comma = w.find(',', pos);
            // Turns the list into fields Star1 to Star9. For the ninth value find returns npos, so
            // substr takes the rest, and the position worked out after it is not used again.
            stars += ",\"Star" + std::to_string(k) + "\":" + w.substr(pos, comma - pos);
            pos = static_cast<int>(comma + 1);
        }
        // Area 0 has two rows, and the cases expect fish 1 there but not fish 2: the first row of
        // a repeated area counts. Area 7 has no row at all.
        UseTables({{"FishData", kSmallFish},
                   {"LandFishData", R"([{"ID":0,"FishIds":"1"},{"ID":1,"FishIds":"5"},{"ID":0,"FishIds":"2"}])"},
                   {"FishRate", "[{\"Type\":0" + stars + "}]"}});
        Boot();
        // Started after Boot, so messages from loading the tables do not count as a fall-back.
        engine::LogCapture log;
        // Repeated so that a wrong fish from the random pick has many chances to show.
        for (int i = 0; i < 30; ++i) {
            FishDataPtr fish = Mod().GetFishByThrowType(c.area, ThrowType::Normal);
            if (c.ids.empty()) {
                EXPECT_EQ(fish, nullptr);
            } else {
                ASSERT_NE(fish, nullptr);
                EXPECT_NE(std::find(c.ids.begin(), c.ids.end(), fish->ID), c.ids.end()) << fish->ID;
            }
        }
        // Either level counts as logged, so the case only fixes whether something was reported.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "FishMod") + log.Count(engine::LogLevel::Error, "FishMod") > 0, c.logged);
        // The rate table holds a single row, for type 0, so a perfect throw finds none.
        EXPECT_EQ(Mod().GetFishByThrowType(0, ThrowType::Prefect)->ID, 1) << "a throw type without a row draws rarity 1";
        // Fish 5 is the one golden entry in the small table, so this pick has a single possible
        // result.
        EXPECT_EQ(Mod().GetRandomRareFishByFirstFishing()->ID, 5);
        TearDown();
        SetUp();
    }
}

TEST_F(Fishing, TheFirstCatchPickWithoutAGoldenFishIsNullAndLogged) {
    // Rarity 5 alone is not enough for the first catch; WheGol is 0 here, so no fish qualifies.
    UseTables({{"FishData", R"([{"ID":1,"FishType":0,"Rare":5,"AwardType":0,"MinLength":1,"MaxLength":2,"MinValue":1,"MaxValue":2,"WheGol":0,"FishName":"a"}])"}});
    Boot();
    engine::LogCapture log;
    EXPECT_EQ(Mod().GetRandomRareFishByFirstFishing(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "golden"), 1u);
}

TEST_F(Fishing, BadTableRowsAreLeftOutAndNamed) {
    // Rows count from 0, and row 0 is good. The others each break one rule: a repeated ID, a
    // length range of zero, an unknown FishType, a repeated name, a rarity above 9 and a missing
    // name. In LandFishData row 0 lists a fish that does not exist and row 1 an entry that is not
    // a number; either drops the whole row, although fish 1 in it is valid.
    UseTables({{"FishData", R"([
  {"ID":1,"FishType":0,"Rare":1,"AwardType":1,"MinLength":10,"MaxLength":20,"MinValue":60,"MaxValue":120,"WheGol":0,"FishName":"a"},
  {"ID":1,"FishType":0,"Rare":1,"AwardType":1,"MinLength":10,"MaxLength":20,"MinValue":60,"MaxValue":120,"WheGol":0,"FishName":"b"},
  {"ID":2,"FishType":0,"Rare":1,"AwardType":1,"MinLength":20,"MaxLength":20,"MinValue":60,"MaxValue":120,"WheGol":0,"FishName":"c"},
  {"ID":3,"FishType":4,"Rare":1,"AwardType":1,"MinLength":10,"MaxLength":20,"MinValue":60,"MaxValue":120,"WheGol":0,"FishName":"d"},
  {"ID":4,"FishType":0,"Rare":1,"AwardType":1,"MinLength":10,"MaxLength":20,"MinValue":60,"MaxValue":120,"WheGol":0,"FishName":"a"},
  {"ID":5,"FishType":0,"Rare":10,"AwardType":1,"MinLength":10,"MaxLength":20,"MinValue":60,"MaxValue":120,"WheGol":0,"FishName":"e"},
  {"ID":6,"FishType":0,"Rare":1,"AwardType":1,"MinLength":10,"MaxLength":20,"MinValue":60,"MaxValue":120,"WheGol":0}
])"},
               {"LandFishData", R"([{"ID":0,"FishIds":"1,9"},{"ID":1,"FishIds":"1,x"},{"ID":2,"FishIds":"1"}])"}});
    // The tables are checked while booting, so the capture has to be in place first.
    engine::LogCapture log;
    Boot();
    for (const char* row : {"\"FishData\" row 1", "\"FishData\" row 2", "\"FishData\" row 3", "\"FishData\" row 4",
                            "\"FishData\" row 5", "\"FishData\" row 6", "\"LandFishData\" row 0", "\"LandFishData\" row 1"})
        EXPECT_EQ(log.Count(engine::LogLevel::Error, row), 1u) << row;
    // One rarity group with one fish is left, the good row 0.
    EXPECT_EQ(Mod().FishDatas.size(), 1u);
    EXPECT_EQ(Mod().FishDatas[1].size(), 1u);
    EXPECT_EQ(Mod().LandFishDic.size(), 1u);
    // Area 2 keeps its own ID as key; the dropped rows before it do not shift it.
    EXPECT_EQ(Mod().LandFishDic[2], (std::vector<int32_t>{1}));
}

TEST_F(Fishing, TheShippedTablesServeEveryArea) {
    engine::LogCapture log;
    Boot();
    // Errors from loading are checked before a pick is made, so a failure here points at the
    // tables themselves.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "FishMod"), 0u);
    EXPECT_NE(Mod().GetRandomRareFishByFirstFishing(), nullptr);
    for (MapArea area = 0; area < 8; ++area)
        for (ThrowType type : {ThrowType::Normal, ThrowType::Prefect})
            for (int i = 0; i < 50; ++i) ASSERT_NE(Mod().GetFishByThrowType(area, type), nullptr);
    // Fall-backs are reported when a fish is picked, so this count comes after the draws.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "FishMod"), 0u) << "the shipped tables need no fall-back";
}

}  // namespace
