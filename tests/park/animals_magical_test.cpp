// The magical animals: their table and saved list, fragments, unlocks and names, the buff sums the
// economy reads, the daily diamonds and the ad tickets of time, and the buy-animal red point.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "lands_fixture.h"
#include "world/animals/ModAnimals.h"

namespace {

using UI::BigInteger;
using UI::ModAnimals;

// Nine magical animals of our own: two income animals at level values 3 and 4, a locked one, ad
// ticket animals at 2 h and 0 h, two diamond animals, a coin-box and a love-box one.
constexpr const char* kTable = R"({"MagicalAnimalInfo": {"Values": [
    [1, 9001, 1, "MagicalBuff_1", 3, 13, 23, 33, 43],
    [2, 9002, 1, "MagicalBuff_1", 4, 14, 24, 34, 44],
    [3, 9003, 1, "MagicalBuff_1", 50, 50, 50, 50, 50],
    [4, 9004, 2, "MagicalBuff_2", 2, 2, 2, 2, 2],
    [5, 9005, 2, "MagicalBuff_2", 0, 0, 0, 0, 0],
    [6, 9006, 5, "MagicalBuff_5", 5, 10, 15, 20, 30],
    [7, 9007, 5, "MagicalBuff_5", 7, 10, 15, 20, 30],
    [8, 9008, 3, "MagicalBuff_3", 100, 100, 200, 200, 300],
    [9, 9009, 4, "MagicalBuff_4", 100, 100, 200, 200, 300]]}})";

// Helpers over the module's runtime list, Mag_Animals. Fragments and unlocks go in through the
// module's setters, while levels, buff values and unlock flags in the runtime list change at the
// next BuildMagicAnimal, so a test that reads Info or a buff sum after a change builds first.
class Magical : public LandGame {
protected:
    static ModAnimals& Animals() { return *ModAnimals::Ins(); }
    static std::vector<int32_t> Ids() {
        std::vector<int32_t> ids;
        for (const auto& info : Animals().Mag_Animals) ids.push_back(info.animal_id);
        return ids;
    }
    // Returns a reference into the module's list, so tests call it again after a build or a
    // restart instead of keeping the result. An unknown id throws, which fails the test with the
    // id in the message.
    static const UI::MagicalAnimalInfo& Info(int32_t id) {
        for (const auto& info : Animals().Mag_Animals)
            if (info.animal_id == id) return info;
        throw std::runtime_error("no magical animal " + std::to_string(id));
    }
    // The unlock itself asks for no fragments: with the default 0 the animal is unlocked at level
    // 1. The runtime list is left as it was until BuildMagicAnimal.
    static void Unlock(int32_t id, int32_t fragments = 0) {
        Animals().AddMagicalAnimalFragment(id, fragments);
        Animals().SetCurMagicAnimalUnlock(id);
    }
    static int64_t Now() { return ModAnimals::Now(); }
};

TEST_F(Magical, TheFirstStartWritesAFreshRecordForEveryTableAnimal) {
    Boot();
    // No UseTables here, so these six ids come from the game's own table.
    EXPECT_EQ(Ids(), (std::vector<int32_t>{2001, 2002, 2003, 2004, 2005, 2006}));
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(ModAnimals::MAGICAL_ANI_SAVE_DATA)) << "written before any save";
    for (const auto& info : Animals().Mag_Animals) {
        EXPECT_EQ(info.fragment, 0);
        EXPECT_FALSE(info.isUnlock);
        EXPECT_EQ(info.animal_name, "");
        EXPECT_EQ(info.curLv, 1);
        EXPECT_TRUE(Animals().IsMagicAnimal(info.animal_id)) << "locked ones count as magical too";
    }
    // 1001 is an ordinary land animal, so the check is not simply true for each known kind.
    EXPECT_FALSE(Animals().IsMagicAnimal(1001));
}

TEST_F(Magical, ASavedListInAnotherOrderLoadsTheSameAnimalsInTableOrder) {
    // Each row pairs an animal id with a record that is itself JSON text, hence the escaped
    // quotes. The rows stand against table order and leave out four of the six animals.
    engine::PlayerPrefs::SetString("str_mag_ani_save_data",
        R"([{"dict_key": 2003, "dict_value": "{\"fragment_num\":12,\"modified_name\":\"Sol\",\"isUnlock\":true}"},
            {"dict_key": 2001, "dict_value": "{\"fragment_num\":3,\"modified_name\":\"\",\"isUnlock\":false}"}])");
    Boot();
    EXPECT_EQ(Ids(), (std::vector<int32_t>{2001, 2002, 2003, 2004, 2005, 2006}));
    EXPECT_EQ(Info(2003).fragment, 12);
    // The save holds no level; it is worked out at load. 12 fragments lie between the steps at 10
    // and 30, which gives level 2.
    EXPECT_EQ(Info(2003).curLv, 2);
    EXPECT_EQ(Info(2003).animal_name, "Sol");
    EXPECT_TRUE(Info(2003).isUnlock);
    EXPECT_EQ(Info(2001).fragment, 3);
    EXPECT_EQ(Info(2002).fragment, 0) << "a row the save did not know starts fresh";
    // Fragments, unlocks and names reach the store at the module's save, replaced whole.
    Animals().AddMagicalAnimalFragment(2001, 7);
    Animals().SetCurMaicAniName(2001, "Nova");
    Animals().AddMagicalAnimalFragment(4242, 5);  // not magical: ignored
    Restart();
    // 3 from the first save plus the 7 added before the restart.
    EXPECT_EQ(Animals().GetCurMagicAnimalFragment(2001), 10);
    EXPECT_EQ(Info(2001).animal_name, "Nova");
    // Ten fragments make the animal ready but do not unlock it; that takes
    // SetCurMagicAnimalUnlock.
    EXPECT_FALSE(Animals().GetCurMagicAnimIsUnlock(2001));
    EXPECT_FALSE(Animals().IsMagicAnimal(4242));
}

// Three degrees of damage: text that does not parse, an object where a list belongs, and a list
// with one good row beside an entry of the wrong type and one with a text key. In the last case
// 2003 keeps its 5 fragments, so a bad row costs its neighbours nothing.
TEST_F(Magical, ADamagedListOrEntryNeverStopsTheLoad) {
    struct Case {
        const char* saved;
        int32_t fragments2003;  // what 2003 has after the load
    } cases[] = {
        {"[{not json", 0},
        {R"({"dict_key": 2003})", 0},
        {R"([{"dict_key": 2003, "dict_value": "{\"fragment_num\":5,\"modified_name\":\"\",\"isUnlock\":false}"},
             {"dict_key": 2001, "dict_value": "{\"fragment_num\":\"many\"}"}, {"dict_key": "x"}])", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        engine::Application::Reset();
        // Clears the list and the ".damaged" copy of the previous case; otherwise the backup check
        // below could pass on old text.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetString("str_mag_ani_save_data", c.saved);
        // Made before the boot, because the errors it counts are logged during the load.
        engine::LogCapture log;
        Boot();
        // The copy holds the whole saved text, even when a single entry was unreadable.
        EXPECT_EQ(engine::PlayerPrefs::GetString("str_mag_ani_save_data.damaged"), c.saved);
        EXPECT_EQ(Ids().size(), 6u);
        EXPECT_EQ(Animals().GetCurMagicAnimalFragment(2003), c.fragments2003);
        EXPECT_EQ(Animals().GetCurMagicAnimalFragment(2001), 0) << "an unreadable entry starts fresh";
        EXPECT_GT(log.Count(engine::LogLevel::Error), 0u);
    }
}

TEST_F(Magical, TheLevelFollowsTheFragmentsAndPicksTheBuff) {
    // The table must be in place before the boot that reads it.
    UseTables({{"MagicalAnimalInfo", kTable}});
    Boot();
    struct Case {
        // Totals on both sides of a step: 9 is level 1 and 10 level 2, 29 is level 2 and 30 level
        // 3. At 100 the top level 5 is reached, and far more fragments do not go past it. The
        // value is the level's column in the 9001 row: 3, 13, 23, 33, 43.
        int32_t fragments, level, value;
    } cases[] = {{0, 1, 3}, {9, 1, 3}, {10, 2, 13}, {29, 2, 13}, {30, 3, 23}, {100, 5, 43}, {5000000, 5, 43}};
    int32_t have = 0;
    for (const Case& c : cases) {
        // The call adds to what is there while the cases give totals, so the difference goes in:
        // 9, then 1 to reach 10, then 19 to reach 29.
        Animals().AddMagicalAnimalFragment(9001, c.fragments - have);
        have = c.fragments;
        Animals().BuildMagicAnimal();
        EXPECT_EQ(Info(9001).curLv, c.level) << c.fragments;
        EXPECT_EQ(Info(9001).buffValue, static_cast<float>(c.value)) << c.fragments;
    }
}

TEST_F(Magical, BuffSumsCountOnlyUnlockedAnimalsOfTheKindFromTheNextBuild) {
    UseTables({{"MagicalAnimalInfo", kTable}});
    Boot();
    const int income = static_cast<int>(UI::MAnimalBuffType::AllLandIncomeUp);
    EXPECT_EQ(Animals().GetCurUnlockMagicalAnimBuff(income), 0);
    Unlock(9001);
    Unlock(9002);
    EXPECT_EQ(Animals().GetCurUnlockMagicalAnimBuff(income), 0) << "the runtime list changes at its next build";
    Animals().BuildMagicAnimal();
    EXPECT_EQ(Animals().GetCurUnlockMagicalAnimBuff(income), 7) << "3 + 4; the locked 9003 adds nothing";
    // The two income animals must not count towards the sum of another kind.
    EXPECT_EQ(Animals().GetCurUnlockMagicalAnimBuff(static_cast<int>(UI::MAnimalBuffType::AllAnimalLoveUp)), 0);
    // The economy reads it: every land payout takes the income buff.
    EXPECT_EQ(Animals().GetCurUnlockMagicalAnimBuff(static_cast<int>(UI::MAnimalBuffType::CoinBoxUp)), 0);
}

TEST_F(Magical, AdTicketsComeOncePerPeriodAndALongAbsenceGivesOne) {
    UseTables({{"MagicalAnimalInfo", kTable}});
    Boot();
    using Plume::Security::PlayerPrefsAES;
    auto& storage = *UI::DataStorage::Ins();
    // From here tickets are counted as differences around one check.
    storage.SetADTicket(0);
    Unlock(9004);
    Unlock(9005);
    Unlock(9001);
    // A stamp is kept under the animal's id as text, in Unix seconds. The period is the buff value
    // in hours, so 9004 with 2 waits 7200 s and 9001 with 3 waits 10800 s.
    PlayerPrefsAES::SetLong("9004", Now());
    PlayerPrefsAES::SetLong("9005", Now());
    PlayerPrefsAES::SetLong("9001", Now() - 100000);  // a stamp of an animal of another kind counts as well
    // Brings the three unlocks and their values into the runtime list before the first check.
    Animals().BuildMagicAnimal();
    // Moves the clock, runs a single check and returns the tickets it added. The steps build on
    // each other: a paid ticket sets that animal's stamp to the current time, so the next wait
    // counts from there and not from the period's exact end.
    auto after = [&](int64_t seconds) {
        engine::Clock::Advance(static_cast<double>(seconds));
        const int32_t before = storage.ADTicket();
        Animals().CheckAdTicketOnce();
        return storage.ADTicket() - before;
    };
    EXPECT_EQ(after(0), 1) << "9001's stamp lies 100000 s back at its 3 h period";
    EXPECT_EQ(after(7199), 0);
    EXPECT_EQ(after(1), 1) << "7200 s after the stamp";
    EXPECT_EQ(after(36000), 2) << "10 h away: one ticket each for 9004 and 9001, not five";
    EXPECT_EQ(after(7199), 0);
    EXPECT_EQ(after(1), 1) << "9004's next one 7200 s after its reset stamp";
    // 9005's value is 0: never a ticket; a locked animal with a stamp neither.
    PlayerPrefsAES::SetLong("9003", Now() - 1000000);
    // The two are 9004 and 9001. The locked 9003 has waited 1100000 s, well past its 50 h (180000
    // s), and still gives nothing.
    EXPECT_EQ(after(100000), 2);
}

TEST_F(Magical, TheAdTicketRoutineRunsEveryMinute) {
    UseTables({{"MagicalAnimalInfo", kTable}});
    Boot();
    auto& storage = *UI::DataStorage::Ins();
    storage.SetADTicket(0);
    Unlock(9004);
    // 100 s short of the 2 h period. After 61 s the stamp is 7161 s old, too young; after 60 more
    // it is 7221 s old, so the second minute's check pays.
    Plume::Security::PlayerPrefsAES::SetLong("9004", Now() - 7100);
    Animals().BuildMagicAnimal();
    engine::Application::RunSeconds(61);
    EXPECT_EQ(storage.ADTicket(), 0);
    engine::Application::RunSeconds(60);
    EXPECT_EQ(storage.ADTicket(), 1);
}

TEST_F(Magical, EachUnlockedDiamondAnimalPaysItsDiamondsOnANewDay) {
    UseTables({{"MagicalAnimalInfo", kTable}});
    Boot();
    Unlock(9006, 10);  // level 2: 10
    Unlock(9007);      // level 1: 7
    Animals().BuildMagicAnimal();
    // Read after the unlocks and the build, so the difference holds just what the check below
    // pays: 10 + 7.
    const int32_t before = Data().TotalDiamond();
    Animals().CheckDiamondAnimal();
    EXPECT_EQ(Data().TotalDiamond() - before, 17);
}

TEST_F(Magical, AnyOfTheAnimalsIsDrawnLockedOrNot) {
    UseTables({{"MagicalAnimalInfo", kTable}});
    Boot();
    Unlock(9001);
    std::set<int32_t> seen;
    // With an even draw, the chance that 400 tries miss one of the nine is under 1e-19, so the
    // test does not fail by bad luck.
    for (int i = 0; i < 400; ++i) seen.insert(Animals().GetOneMagicAnimalRandom());
    EXPECT_EQ(seen.size(), 9u);
}

TEST_F(Magical, MagicalKindsAreNeverReplacementCandidates) {
    Boot();
    SetCoins(BigInteger(1000000));
    ASSERT_EQ(Land(0).Unlock(), UI::OperateState::CanDo);
    // Unlocked on purpose, so that being locked cannot be the reason why 2001 is left out.
    Unlock(2001);
    auto kind = Land(0).UnlockAnimals();
    ASSERT_FALSE(kind.empty());
    auto record = Animals().GenOwnAnimalInfo(*kind.front());
    Animals().AddOwnAnimalList(record);
    // A copy, since the module's list shares the first record; changing that one would turn the
    // ordinary animal magical too. The shifted unique_id keeps the two apart.
    auto magical = std::make_shared<UI::OwnAnimalInfo>(*record);
    magical->unique_id += 1000;
    magical->animal_id = 2001;
    Animals().AddOwnAnimalList(magical);
    auto other = std::make_shared<UI::OwnAnimalInfo>(*record);
    // A kind that neither listed record has, so 2001 cannot be dropped merely for being the same
    // kind as the animal to replace.
    other->animal_id = 999999;
    for (const auto& candidate : Animals().GetChooseNextAnimals(*other)) EXPECT_NE(candidate->animal_id, 2001);
}

TEST_F(Magical, TheBuyRedPointWantsCoinsAndRoom) {
    Boot();
    SetCoins(BigInteger(1000000));
    ASSERT_EQ(Land(0).Unlock(), UI::OperateState::CanDo);
    // Exactly the price is enough; the next step takes one coin away.
    SetCoins(Lands().AnimalCost());
    EXPECT_TRUE(Animals().IsShowRedPointForAnimal());
    SetCoins(Lands().AnimalCost() - BigInteger(1));
    EXPECT_FALSE(Animals().IsShowRedPointForAnimal()) << "one coin short";
    // Plenty of coins, so that a missing point can come from the lack of room alone.
    SetCoins(Lands().AnimalCost() * BigInteger(1000));
    for (auto* kind : Land(0).UnlockAnimals()) kind->Amount = 1000;
    EXPECT_FALSE(Animals().IsShowRedPointForAnimal()) << "no room left";
}

}  // namespace
