// The daily sign-in: today's state on the game clock's UTC day in any device zone, the pop-up after
// loading, the free and the video sign paying each day once (a double tap, a doubled answer, a day
// signed before the dialog opened, a run across midnight, a clock set back), the seven-day cycle
// and a stored day count out of range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/signin/DailySign.h"
#include "activities/signin/DailySignDialog.h"
#include "activities/signin/SignItem.h"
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

using UI::DailySign;
using UI::DailySignDialog;
using UI::DailyStatus;
using UI::GameData;
using UI::SignItem;
using Prefs = Plume::Security::PlayerPrefsAES;
using State = SignItem::State;

constexpr int64_t kDay = 86400;
// A whole multiple of kDay (20458 x 86400), so adding 0 to 86399 stays on this UTC day and a small
// negative offset falls on the day before.
constexpr int64_t kJan5 = 1767571200;  // 2026-01-05 00:00:00 UTC
// Indexed by the number of days already signed: with a count of 2 the next sign pays kRewards[2],
// which is 30.
constexpr int32_t kRewards[7] = {10, 20, 30, 40, 50, 60, 100};
// Offsets in seconds on both sides of UTC. Eight hours ahead, yesterday's 23:59 UTC is already
// 07:59 today, so a state worked out from local days would give a wrong answer there.
constexpr int32_t kZones[] = {0, -18000, 28800};

// Play writes the stored sign state, fixes the clock and boots; the other helpers read the running
// game. Tests that need several boots call TearDown and SetUp themselves between them.
class DailySignIn : public testing_support::GameTest {
protected:
    // The video state and the tutorial flag are static and would carry over into the next boot, so
    // they are reset before the base class tears down.
    void TearDown() override {
        UI::Utils::ResetVideoState();
        GameData::IsGuideDone = false;
        GameTest::TearDown();
    }
    // A tutorial-done game whose last sign and day count are as given, booted to the board at `now`
    // with the device in `zone`.
    void Play(int64_t now, int64_t lastSign, int32_t dayNum, int32_t zone = 0, bool guideDone = true) {
        {
            // The inner block ends the saved game's lifetime before the clock is set and the board
            // boots.
            testing_support::SavedGame saved(dataDir());
            saved.DailySignPending().GuideDone(guideDone).Edit([&](GameData&, UI::DataStorage&) {
                Prefs::SetLong("LastSignTime", lastSign);
                Prefs::SetInt("SignDayNum", dayNum);
            });
        }
        // The clock takes milliseconds while the tests count in seconds. It is set before the boot
        // because the pop-up after loading depends on today's date.
        engine::Clock::UseSimulated(now * 1000, zone);
        BootToBoard();
        Frames(3);
    }
    static DailySign& Sign() { return *DailySign::Ins(); }
    // Unlike a plain lookup, a dialog that exists but is hidden also gives null.
    static DailySignDialog* Dialog() {
        engine::GameObject* node = engine::UIScript::FindNode("DailySignDialog");
        return node && node->activeInHierarchy() ? node->GetComponent<DailySignDialog>() : nullptr;
    }
    static std::vector<State> Cells() {
        std::vector<State> states;
        // Dereferences the dialog unchecked, so assert Dialog() before calling this.
        for (const auto& cell : Dialog()->days) states.push_back(cell->state());
        return states;
    }
    static int32_t Diamonds() { return GameData::Ins()->TotalDiamond(); }
    static int64_t Now() { return engine::Clock::UnixSeconds(); }
    static bool Tap(const char* path) { return engine::UIScript::Tap(path).clicked; }
};

TEST_F(DailySignIn, TodaysStateFollowsTheLastSignOnTheUtcDayInEveryDeviceZone) {
    // The cases sit on the edges of the UTC day. One second before yesterday began (-86401)
    // already breaks the run, -86400 still counts as yesterday, and 0 is already today.
    const struct {
        const char* what;
        int64_t lastSign;  // relative to today's UTC start; INT64_MIN for never
        DailyStatus status;
    } cases[] = {
        {"never signed", INT64_MIN, DailyStatus::CanGet},
        {"yesterday at 23:59", -60, DailyStatus::CanGet},
        {"yesterday at 00:00", -kDay, DailyStatus::CanGet},
        {"two days ago", -kDay - 1, DailyStatus::Break},
        {"exactly at today's start", 0, DailyStatus::AlreadyGet},
        {"today", 3600, DailyStatus::AlreadyGet},
    };
    // Each zone gets its own boot; within it, the cases only rewrite the stored time and load it
    // again.
    for (const int32_t zone : kZones) {
        Play(kJan5 + 10 * 3600, 0, 0, zone);
        for (const auto& c : cases) {
            // Never signed is stored as 0, so INT64_MIN is only a marker in the table and must not
            // be added to kJan5.
            Prefs::SetLong("LastSignTime", c.lastSign == INT64_MIN ? 0 : kJan5 + c.lastSign);
            Sign().Load();
            EXPECT_EQ(Sign().GetStatus(), c.status) << c.what << ", zone " << zone;
            // The static query has to agree with the loaded instance.
            EXPECT_EQ(DailySign::Status(), c.status) << c.what << ", zone " << zone;
        }
        // The framework runs SetUp before the body and TearDown after it, so this order keeps the
        // calls paired and leaves a fresh game for the next zone.
        TearDown();
        SetUp();
    }
}

TEST_F(DailySignIn, TheDialogPopsUpAfterLoadingOnAnUnsignedDayOnlyOnceTheTutorialIsDone) {
    // The day is unsigned here, so the unfinished tutorial is the only thing holding the dialog
    // back.
    Play(kJan5 + 3600, 0, 0, 0, false);
    EXPECT_FALSE(Dialog()) << "not during the tutorial";
    TearDown();
    SetUp();
    // Signed at 00:01 and booted at 01:00 of the same day.
    Play(kJan5 + 3600, kJan5 + 60, 1);
    EXPECT_FALSE(Dialog()) << "not on a signed day";
    TearDown();
    SetUp();
    Play(kJan5 + 3600, 0, 0);
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Cells(), (std::vector<State>{State::Today, State::Origin, State::Origin, State::Origin, State::Origin,
                                           State::Origin, State::Origin}));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Dialog()->days[i]->amountText->text(), "+" + std::to_string(kRewards[i]));
    EXPECT_EQ(Dialog()->days[6]->dayText->text(), "Day 7");
    EXPECT_TRUE(Dialog()->GetBtn->activeSelf());
}

TEST_F(DailySignIn, AFreeSignPaysOnceAndTheVideoAfterItOneMoreReward) {
    // Last signed at 23:00 yesterday with two days counted, so the third cell is today's and is
    // worth 30.
    Play(kJan5 + 3600, kJan5 - 3600, 2);
    ASSERT_TRUE(Dialog());
    ASSERT_EQ(Dialog()->today(), Dialog()->days[2].get());
    const int32_t before = Diamonds();
    ASSERT_TRUE(Tap("DailySignDialog/Btns/FreeBtn"));
    // The second tap's result is not asserted: whether the button still accepts it doesn't matter,
    // only that nothing more is paid.
    Tap("DailySignDialog/Btns/FreeBtn");
    EXPECT_EQ(Diamonds(), before + kRewards[2]) << "a double tap pays once";
    EXPECT_EQ(Sign().DayNum(), 3);
    EXPECT_EQ(Sign().GetStatus(), DailyStatus::AlreadyGet);
    EXPECT_EQ(Prefs::GetInt("SignDayNum"), 3);
    EXPECT_EQ(Prefs::GetLong("LastSignTime"), Now());
    EXPECT_EQ(Dialog()->days[2]->state(), State::Tick);
    EXPECT_EQ(Dialog()->GetButtonText->text(), "Signed");

    ASSERT_TRUE(Tap("DailySignDialog/Btns/VideoBtn"));
    // Long enough for the simulated video, which plays for three seconds, to end and its answer to
    // arrive.
    Seconds(4);
    // 30 from the free sign and 30 from the video make 60, the same total as signing by video
    // alone.
    EXPECT_EQ(Diamonds(), before + 2 * kRewards[2]) << "the video adds one reward after the free sign";
    EXPECT_EQ(Sign().DayNum(), 3) << "the day counts once";
    Seconds(1.5);
    EXPECT_FALSE(Dialog()) << "the dialog closed itself a second after the video";
}

TEST_F(DailySignIn, AVideoAloneSignsAndPaysDoubleOnceWhateverTheAnswersOrTaps) {
    Play(kJan5 + 3600, 0, 0);
    ASSERT_TRUE(Dialog());
    const int32_t before = Diamonds();
    ASSERT_TRUE(Tap("DailySignDialog/Btns/VideoBtn"));
    Tap("DailySignDialog/Btns/VideoBtn");
    Seconds(4);
    // The second tap must not start another video, so the host's calls are counted as well as the
    // diamonds.
    EXPECT_EQ(host::PhoneHost::Current()->CallsOf("showVideoAds").size(), 1u);
    // Without a free sign first, the video pays both shares at once: 2 x 10 = 20.
    EXPECT_EQ(Diamonds(), before + 2 * kRewards[0]);
    EXPECT_EQ(Sign().DayNum(), 1);
    // A second answer of the same video, and a free tap after it: nothing more.
    ASSERT_TRUE(Dialog());
    // Calling the handlers directly stands in for a late second answer and a late tap. No time is
    // run before them, because the dialog closes itself soon after a video.
    Dialog()->OnVideoDone();
    Dialog()->Sign();
    EXPECT_EQ(Diamonds(), before + 2 * kRewards[0]);
    EXPECT_EQ(Sign().DayNum(), 1);
}

TEST_F(DailySignIn, OnADaySignedBeforeTheDialogOpenedNeitherButtonPays) {
    // Signed at 00:10 and booted at 02:00, with four days counted.
    Play(kJan5 + 7200, kJan5 + 600, 4);
    ASSERT_FALSE(Dialog());
    // There is no pop-up on a signed day, so the dialog is opened by hand.
    DailySignDialog::Show(false);
    Frames(2);
    ASSERT_TRUE(Dialog());
    EXPECT_FALSE(Dialog()->GetBtn->activeSelf());
    // No cell is today's once the day is signed: the four counted days are ticked and the fifth
    // waits for tomorrow.
    EXPECT_FALSE(Dialog()->today());
    EXPECT_EQ(Cells(), (std::vector<State>{State::Tick, State::Tick, State::Tick, State::Tick, State::Origin,
                                           State::Origin, State::Origin}));
    const int32_t before = Diamonds();
    Dialog()->DoubleClick();
    Seconds(4);
    // An answer arriving with no video asked for must not pay either.
    Dialog()->OnVideoDone();
    Dialog()->Sign();
    EXPECT_EQ(Diamonds(), before);
    EXPECT_EQ(Sign().DayNum(), 4);
    // On such a day the video is not even requested, so the player doesn't watch one for nothing.
    EXPECT_EQ(host::PhoneHost::Current()->CallsOf("showVideoAds").size(), 0u);
}

TEST_F(DailySignIn, TheTrackGoesOnAfterMissedDaysAndStartsOverAfterTheSeventh) {
    // Two days missed: the status breaks, the track does not.
    Play(kJan5 + 3600, kJan5 - 2 * kDay - 60, 3);
    // The last sign was at 23:59 on 2 January, so the 3rd and 4th were missed. The count of 3
    // stays, which makes the fourth cell today's.
    EXPECT_EQ(Sign().GetStatus(), DailyStatus::Break);
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Cells(), (std::vector<State>{State::Tick, State::Tick, State::Tick, State::Today, State::Origin,
                                           State::Origin, State::Origin}));
    TearDown();
    SetUp();
    // Seven signs, the next day: cell 1 is today's again.
    Play(kJan5 + 3600, kJan5 - 3600, 7);
    // A full count of 7 is read as 0 on the day after, which brings back the first cell and its
    // reward of 10.
    EXPECT_EQ(Sign().DayNum(), 0);
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Cells(), (std::vector<State>{State::Today, State::Origin, State::Origin, State::Origin, State::Origin,
                                           State::Origin, State::Origin}));
    const int32_t before = Diamonds();
    ASSERT_TRUE(Tap("DailySignDialog/Btns/FreeBtn"));
    EXPECT_EQ(Diamonds(), before + kRewards[0]);
    EXPECT_EQ(Sign().DayNum(), 1);
}

TEST_F(DailySignIn, AStoredDayCountOutOfRangeIsReadAsZero) {
    Play(kJan5 + 3600, kJan5 - 3600, 9);
    // A count of 9 is dropped, not wrapped: taking it modulo 7 would give 2 and mark the third
    // cell.
    EXPECT_EQ(Sign().DayNum(), 0);
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Dialog()->today(), Dialog()->days[0].get());
}

TEST_F(DailySignIn, AClockSetBackBeforeTheLastSignPaysNothingMore) {
    // The last sign lies tomorrow by this clock: today counts as signed.
    Play(kJan5 + 3600, kJan5 + kDay + 3600, 2);
    // The stored sign is at 01:00 on the 6th while the clock shows 01:00 on the 5th. A sign in the
    // future counts as done, so turning the clock back cannot earn a day again.
    EXPECT_EQ(Sign().GetStatus(), DailyStatus::AlreadyGet);
    EXPECT_FALSE(Dialog());
    DailySignDialog::Show(false);
    Frames(2);
    const int32_t before = Diamonds();
    // Both paying handlers are called directly, so the refusal must come from them and not from a
    // disabled button.
    Dialog()->Sign();
    Dialog()->OnVideoDone();
    EXPECT_EQ(Diamonds(), before);
    EXPECT_EQ(Sign().DayNum(), 2);
}

TEST_F(DailySignIn, ARunAcrossMidnightCountsEachDayOnce) {
    // Boots at 23:59:30 with one day counted, so today's reward is 20.
    Play(kJan5 + kDay - 30, kJan5 - 3600, 1);
    ASSERT_TRUE(Dialog());
    const int32_t before = Diamonds();
    ASSERT_TRUE(Tap("DailySignDialog/Btns/FreeBtn"));
    EXPECT_EQ(Sign().DayNum(), 2);
    Seconds(40);  // past midnight
    // Makes sure the date has really changed before the video, or the checks below would only
    // repeat the same-day case.
    ASSERT_GE(Now(), kJan5 + kDay);
    ASSERT_TRUE(Tap("DailySignDialog/Btns/VideoBtn"));
    Seconds(4);
    // 20 for the free sign and 20 for the video: the reward stays that of the day signed, not the
    // 30 of the new day's cell.
    EXPECT_EQ(Diamonds(), before + 2 * kRewards[1]) << "the extra reward of yesterday's free sign";
    EXPECT_EQ(Sign().DayNum(), 2) << "the new day is not signed by it";
    EXPECT_EQ(Sign().GetStatus(), DailyStatus::CanGet);
    // Gives the old dialog time to close itself, so the one checked next is newly opened and reads
    // the new day.
    Seconds(2);
    DailySignDialog::Show(false);
    Frames(2);
    ASSERT_TRUE(Dialog());
    // Two days are counted and the new one is still unsigned, so the third cell is now today's.
    EXPECT_EQ(Dialog()->today(), Dialog()->days[2].get());
}

}  // namespace
