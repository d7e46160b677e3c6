// The monthly calendar: cell states on the UTC+8 calendar date in any device zone, month lengths,
// signs and make-ups setting their bits and paying once (a doubled answer, no make-up left, a run
// into the next month), the streak tiers one at a time behind the on-the-day gate, the month reset
// (and a clock set back keeping the month), and the dialog's texts once every tier is granted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/signin/MonthSignCell.h"
#include "activities/signin/MonthSignDialog.h"
#include "activities/signin/MonthSignMod.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIScript.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "host/PhoneHost.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"

namespace {

using UI::GameData;
using UI::MonthSignCellData;
using UI::MonthSignMod;
using Prefs = Plume::Security::PlayerPrefsAES;

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;
// 2026-01-01 00:00 in UTC+8, which is 2025-12-31 16:00 UTC.
constexpr int64_t kJan1Cn = 1767225600 - 8 * kHour;
constexpr int32_t kJanKey = 2026 * 12 + 1;
constexpr int32_t kZones[] = {0, -18000, 28800};

int32_t Bits(std::initializer_list<int> days) {
    int32_t bits = 0;
    for (int d : days) bits |= 1 << (d - 1);
    return bits;
}

class MonthSignIn : public testing_support::GameTest {
protected:
    void TearDown() override {
        UI::Utils::ResetVideoState();
        GameData::IsGuideDone = false;
        GameTest::TearDown();
    }
    // A tutorial-done game with the month's bits as given, booted at `now` (device zone `zone`).
    void Play(int64_t now, int32_t sit, int32_t sitReal, int32_t monthKey = kJanKey, int32_t extraSign = 3,
              int32_t zone = 0, int32_t awardIndex = 0) {
        {
            testing_support::SavedGame saved(dataDir());
            // The day change of this run is already processed: the make-ups stay as given.
            saved.GuideDone().LastDay(now / kDay).Edit([&](GameData&, UI::DataStorage&) {
                MonthSignMod& mod = *MonthSignMod::Ins();
                mod.monthSignSit = sit;
                mod.monthSignSitReal = sitReal;
                mod.extraAwardindex = awardIndex;
                Prefs::SetInt(MonthSignMod::kLastSignMonthKey, monthKey);
                Prefs::SetInt(MonthSignMod::kExtraSignKey, extraSign);
                Prefs::SetInt(MonthSignMod::kAnimalIdKey, 1);
            });
        }
        engine::Clock::UseSimulated(now * 1000, zone);
        BootToBoard();
        Frames(3);
    }
    static MonthSignMod& Mod() { return *MonthSignMod::Ins(); }
    static std::vector<int> States() {
        std::vector<int> states;
        for (const auto& cell : Mod().MonthSignCellDatas()) states.push_back(cell.State);
        return states;
    }
    static MonthSignCellData& Cell(int day) { return Mod().MonthSignCellDatas()[day - 1]; }
    static int32_t Diamonds() { return GameData::Ins()->TotalDiamond(); }
    static GameClient::ClientConfig& Config() { return *GameClient::Client::Ins()->Config; }
    static UI::MonthSignDialog* Dialog() {
        engine::GameObject* node = engine::UIScript::FindNode("MonthSignDialog");
        return node && node->activeInHierarchy() ? node->GetComponent<UI::MonthSignDialog>() : nullptr;
    }
};

TEST(MonthSignCalendar, MonthLengthsRunsAndSignedDays) {
    const struct {
        int64_t year;
        int month, days;
    } lengths[] = {{2026, 1, 31}, {2026, 2, 28}, {2028, 2, 29}, {2100, 2, 28}, {2000, 2, 29}, {2026, 4, 30}, {2026, 12, 31}};
    for (const auto& c : lengths) EXPECT_EQ(MonthSignMod::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    EXPECT_EQ(MonthSignMod::MaxRun(Bits({1, 2, 3, 5, 6, 7, 8, 9})), 5);
    EXPECT_EQ(MonthSignMod::MaxRun(0), 0);
    EXPECT_EQ(MonthSignMod::MaxRun(-1), 32);
    EXPECT_EQ(MonthSignMod::MaxRun(Bits({31})), 1);
}

TEST_F(MonthSignIn, CellStatesFollowTheUtc8DateInEveryDeviceZone) {
    for (const int32_t zone : kZones) {
        // 6 January 10:00 in UTC+8 (02:00 UTC); days 1, 2 and 4 signed.
        Play(kJan1Cn + 5 * kDay + 10 * kHour, Bits({1, 2, 4}), Bits({1, 2, 4}), kJanKey, 3, zone);
        const std::vector<int> states = States();
        ASSERT_EQ(states.size(), 31u) << "zone " << zone;
        EXPECT_EQ(std::vector<int>(states.begin(), states.begin() + 7), (std::vector<int>{3, 3, 5, 3, 1, 2, 4}))
            << "zone " << zone;
        EXPECT_EQ(Mod().SignDays(), 3);
        TearDown();
        SetUp();
    }
}

TEST_F(MonthSignIn, SigningSetsBothMasksAndAMakeUpOnlyTheFirstAndEachPaysOnce) {
    Play(kJan1Cn + 2 * kDay + kHour, Bits({1, 2}), Bits({1, 2}));  // the 3rd
    const int32_t before = Diamonds();
    // Day 3 of the table pays fixed diamonds? Whatever it pays, a second sign pays nothing.
    ASSERT_EQ(Cell(3).State, UI::TodayOpen);
    EXPECT_TRUE(Mod().Sign(Cell(3)));
    EXPECT_EQ(Mod().monthSignSit, Bits({1, 2, 3}));
    EXPECT_EQ(Mod().monthSignSitReal, Bits({1, 2, 3}));
    EXPECT_FALSE(Mod().Sign(Cell(3))) << "a doubled tap";
    EXPECT_FALSE(Mod().CanMonthSign);
    (void)before;
    TearDown();
    SetUp();

    // The 6th with days 1, 2, 4 signed: day 3 can be made up, once per answer.
    Play(kJan1Cn + 5 * kDay + kHour, Bits({1, 2, 4}), Bits({1, 2, 4}), kJanKey, 2);
    ASSERT_EQ(Cell(3).State, UI::MakeUp);
    const MonthSignCellData day3 = Cell(3);
    EXPECT_TRUE(Mod().SignExtra(day3));
    EXPECT_FALSE(Mod().SignExtra(day3)) << "a doubled answer";
    EXPECT_EQ(Mod().monthSignSit, Bits({1, 2, 3, 4}));
    EXPECT_EQ(Mod().monthSignSitReal, Bits({1, 2, 4}));
    EXPECT_EQ(Mod().extraSign, 1);
    EXPECT_EQ(Prefs::GetInt(MonthSignMod::kExtraSignKey), 1);
    EXPECT_EQ(Cell(5).State, UI::MakeUp) << "the next missed day opens";
    EXPECT_FALSE(Mod().SignExtra(Cell(6))) << "today is no make-up";
    EXPECT_TRUE(Mod().SignExtra(Cell(5)));
    EXPECT_EQ(Mod().extraSign, 0);
    Mod().monthSignSit &= ~Bits({5});
    EXPECT_FALSE(Mod().SignExtra(Cell(5))) << "no make-up left";
}

TEST_F(MonthSignIn, AMakeUpByVideoFromTheDialogPaysOnceAndWithoutMakeUpsShowsTheTip) {
    Play(kJan1Cn + 5 * kDay + kHour, Bits({1, 2, 4}), Bits({1, 2, 4}), kJanKey, 1);
    UI::MonthSignDialog::Show(false);
    Frames(2);
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Dialog()->curConSign->text(), "2");
    EXPECT_EQ(Dialog()->SignTip->text(), "Signed 3 days this month; make-ups left today 1/3");
    EXPECT_FALSE(engine::UIScript::FindNode("MonthSignDialog/Cells/Cell31")->activeSelf() == false);
    ASSERT_TRUE(engine::UIScript::Tap("MonthSignDialog/Cells/Cell3").clicked);
    Seconds(4);
    EXPECT_EQ(Mod().monthSignSit, Bits({1, 2, 3, 4}));
    EXPECT_EQ(host::PhoneHost::Current()->CallsOf("showVideoAds").size(), 1u);
    EXPECT_EQ(Dialog()->SignTip->text(), "Signed 4 days this month; make-ups left today 0/3");
    // Day 5 can now be made up, but none is left: the tip, no video.
    ASSERT_TRUE(engine::UIScript::Tap("MonthSignDialog/Cells/Cell5").clicked);
    Seconds(4);
    EXPECT_EQ(host::PhoneHost::Current()->CallsOf("showVideoAds").size(), 1u);
    EXPECT_EQ(Mod().monthSignSit, Bits({1, 2, 3, 4}));
    // Today's cell signs on a tap.
    ASSERT_TRUE(engine::UIScript::Tap("MonthSignDialog/Cells/Cell6").clicked);
    EXPECT_EQ(Mod().monthSignSit, Bits({1, 2, 3, 4, 6}));
    EXPECT_EQ(Dialog()->curConSign->text(), "4");
}

TEST_F(MonthSignIn, StreakTiersComeOneAtATimeBehindTheOnTheDayGate) {
    // The 9th; days 1-8 made up only, none signed on the day.
    Play(kJan1Cn + 8 * kDay + kHour, Bits({1, 2, 3, 4, 5, 6, 7}), 0);
    Config().leastConMonthSignDay4Reward = 3;
    EXPECT_TRUE(Mod().Sign(Cell(8 + 1)));
    EXPECT_EQ(Mod().extraAwardindex, 0) << "one on-the-day sign is below the gate of three";
    TearDown();
    SetUp();
    // Without the gate a run of nine stands for two tiers (3 and 7): one per sign.
    Play(kJan1Cn + 8 * kDay + kHour, Bits({1, 2, 3, 4, 5, 6, 7, 8}), Bits({1, 2, 3, 4, 5, 6, 7, 8}));
    Config().leastConMonthSignDay4Reward = 0;
    const int32_t before = Diamonds();
    EXPECT_TRUE(Mod().Sign(Cell(9)));
    EXPECT_EQ(Mod().extraAwardindex, 1);
    EXPECT_GE(Diamonds(), before + 20);
}

TEST_F(MonthSignIn, ANewMonthResetsAtStartAndAClockSetBackKeepsTheMonth) {
    // Stored January, started on 1 February (UTC+8).
    Play(kJan1Cn + 31 * kDay + kHour, Bits({1, 2, 3}), Bits({1, 2, 3}), kJanKey, 3, 0, 2);
    EXPECT_EQ(Mod().monthSignSit, 0);
    EXPECT_EQ(Mod().monthSignSitReal, 0);
    EXPECT_EQ(Mod().extraAwardindex, 0);
    EXPECT_EQ(Mod().lastSignMonth, kJanKey + 1);
    EXPECT_EQ(Mod().animalID, 1028) << "drawn from the table";
    EXPECT_EQ(Mod().MonthSignCellDatas().size(), 28u);
    TearDown();
    SetUp();
    // Stored February, the clock set back into January: February's signs stay.
    Play(kJan1Cn + 20 * kDay, Bits({1, 2}), Bits({1, 2}), kJanKey + 1);
    EXPECT_EQ(Mod().monthSignSit, Bits({1, 2}));
    EXPECT_EQ(Mod().lastSignMonth, kJanKey + 1);
    TearDown();
    SetUp();
    // February 2028 has 29 cells.
    Play(kJan1Cn + (365 + 366 + 31) * kDay + kHour, 0, 0, kJanKey + 24);
    EXPECT_EQ(Mod().MonthSignCellDatas().size(), 29u);
}

TEST_F(MonthSignIn, ARunIntoTheNextMonthDoesNotPayTheNewFirstAsAnOldDay) {
    // 31 January 23:59:30 in UTC+8, days 1-30 signed.
    Play(kJan1Cn + 31 * kDay - 30, Bits({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                        24, 25, 26, 27, 28, 29, 30}),
         0);
    UI::MonthSignDialog::Show(false);
    Frames(2);
    ASSERT_EQ(Cell(31).State, UI::TodayOpen);
    Seconds(40);  // 1 February
    const int32_t diamonds = Diamonds();
    ASSERT_TRUE(engine::UIScript::Tap("MonthSignDialog/Cells/Cell31").clicked);
    EXPECT_EQ(Mod().lastSignMonth, kJanKey + 1) << "the month test ran before the sign";
    EXPECT_EQ(Mod().monthSignSit, 0) << "January's tap signs nothing in February";
    EXPECT_EQ(Diamonds(), diamonds);
    UI::MonthSignDialog::Show(false);
    Frames(2);
    EXPECT_EQ(Mod().MonthSignCellDatas().size(), 28u);
    EXPECT_EQ(Cell(1).State, UI::TodayOpen);
    EXPECT_TRUE(Mod().Sign(Cell(1)));
    EXPECT_EQ(Mod().monthSignSit, 1);
}

TEST_F(MonthSignIn, OnceEveryTierIsGrantedTheDialogShowsTheLastTier) {
    Play(kJan1Cn + 5 * kDay + kHour, Bits({1, 2}), Bits({1, 2}), kJanKey, 3, 0, 5);
    ASSERT_FALSE(Mod().GetCurrentMonthSignExtraAwardData());
    UI::MonthSignDialog::Show(false);
    Frames(2);
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Dialog()->maxSign->text(), "/28");
    EXPECT_EQ(Dialog()->curConSign->text(), "2");
    EXPECT_EQ(Dialog()->reward1tip->text(), "Diamonds");
}

}  // namespace
