// The love jar: its capacity and fill rate, filling by time and by hearts, the glow of a full jar,
// the collect dialog and the multiplied collect, each paid once.
#include <gtest/gtest.h>

#include <any>
#include <cfloat>
#include <climits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIScript.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/animals/AiXinChangeDialog.h"
#include "world/animals/AiXinChuDialog.h"
#include "world/animals/AixinChuxu.h"

namespace {

using UI::AiXinChangeDialog;
using UI::AiXinChuDialog;
using UI::AixinChuxu;
using UI::BigInteger;

// Checks the jar's arithmetic without a game, then its widget and dialogs on a booted board. The
// rule tests pass values straight to static functions. The LoveJar tests call Play first, set the
// stored amount, and send love through the event that hearts use or tap the jar to open the
// collect dialog; from there a plain collect pays at once, while a multiplied one opens a second
// dialog that pays after its spin. Payouts are measured as the change in TotalLove. The jar fills
// by itself as time passes, so the order of setting, waiting and reading matters.
TEST(LoveJarRules, CapacityAndFillRate) {
    // The base capacity is buff x people x 120, at least 5000: 1 x 10 x 120 = 1200 becomes 5000,
    // and 1.5 x 100 x 120 = 18000. The rate is that base divided by 600 s in whole numbers, so
    // 5000 gives 8 a second and 18000 gives 30. A gain of 1 makes the capacity 18000 x 2 = 36000
    // and leaves the rate at 30.
    struct Case {
        float buff;
        int32_t people;
        float gain;
        long long tempMax, tempadd;
        std::string max;
    } cases[] = {
        {1, 10, 0, 5000, 8, "5000"},              // 1200 is raised to the least
        {1, 100, 0, 12000, 20, "12000"},
        {1.5f, 100, 1, 18000, 30, "36000"},       // the limit's gain doubles the capacity only
        {1, 0, 0, 5000, 8, "5000"},
        {FLT_MAX, INT32_MAX, 0, LLONG_MAX, LLONG_MAX / 600, ""},  // saturates; the capacity is a big integer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.buff) + " x " + std::to_string(c.people));
        const int64_t tempMax = AixinChuxu::TempMaxFor(c.buff, c.people);
        EXPECT_EQ(tempMax, c.tempMax);
        EXPECT_EQ(tempMax / AixinChuxu::kFillSeconds, c.tempadd);
        const BigInteger max = AixinChuxu::MaxFor(c.buff, c.people, c.gain);
        // The saturating case has no exact text to compare; more than 40 digits is enough to show
        // that the capacity is not cut to 64 bits, which hold 19.
        if (!c.max.empty()) EXPECT_EQ(max.ToString(), c.max);
        else EXPECT_GT(max.ToString().size(), 40u);
    }
}

// Low and High replace the random pick and return one end of the range they are given. Running a
// case with both reveals the range itself.
int32_t Low(int32_t lo, int32_t) { return lo; }
int32_t High(int32_t, int32_t hi) { return hi; }

TEST(LoveJarRules, TheMultipleOfEachMultipliedCollect) {
    // A count n that is a multiple of round gives 20 outright, so both picks agree: 0, 20 and 40
    // for a round of 20. Otherwise u picks the range: below 0.45 it is 5 to 10, below 0.85 11 to
    // 15, below 0.95 16 to 18, and from there 19 to 20. The values sit on both sides of the first
    // two limits.
    struct Case {
        int32_t n, round;
        float u;
        int32_t low, high;
    } cases[] = {
        {0, 20, 0.5f, 20, 20}, {20, 20, 0.5f, 20, 20}, {40, 20, 0.0f, 20, 20},  // 1st, 21st, 41st
        {1, 20, 0.0f, 5, 10},  {2, 20, 0.449f, 5, 10}, {3, 20, 0.45f, 11, 15}, {4, 20, 0.849f, 11, 15},
        {5, 20, 0.85f, 16, 18}, {6, 20, 0.95f, 19, 20}, {7, 20, 1.0f, 19, 20},
        {3, -1, 0.0f, 20, 20}, {99, -1, 0.9f, 20, 20},  // every one gives 20
        {0, 0, 0.0f, 20, 20},  {3, 0, 0.0f, 5, 10},      // a round of 0 divides by nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AiXinChuDialog::ChooseMultiple(c.n, c.round, c.u, Low), c.low) << c.n << " " << c.round << " " << c.u;
        EXPECT_EQ(AiXinChuDialog::ChooseMultiple(c.n, c.round, c.u, High), c.high) << c.n << " " << c.round << " " << c.u;
    }
}

class LoveJar : public testing_support::GameTest {
protected:
    void Play(int32_t tickets = 0) {
        testing_support::SavedGame(dataDir()).GuideDone().Edit([tickets](UI::GameData&, UI::DataStorage& storage) {
            storage.SetADTicket(tickets);
        });
        BootToBoard();
        Seconds(3);  // past the start's pop-ups
    }
    static UI::DataStorage& Store() { return *UI::DataStorage::Ins(); }
    static AixinChuxu* Jar() {
        engine::GameObject* node = engine::UIScript::FindNode("MainBoard/AixinChuxu");
        return node ? node->GetComponent<AixinChuxu>() : nullptr;
    }
    // The amount is wrapped as a BigInteger because listeners cast the argument back to that exact
    // type; a plain number would not match.
    static void Add(long long amount) { UI::EventManage::AddAixinChu.Trigger(GameClient::EventArgs{std::any(BigInteger(amount))}); }
    // Counts the active children whose name begins with Float; rfind from position 0 tests the
    // prefix alone. The jar must exist, as its pointer is not checked here.
    static int Floaters() {
        int n = 0;
        for (size_t i = 0; i < Jar()->transform()->childCount(); ++i) {
            engine::GameObject* child = Jar()->transform()->GetChild(i)->gameObject();
            // The template stays hidden; its copies show.
            if (child->name().rfind("Float", 0) == 0 && child->activeSelf()) ++n;
        }
        return n;
    }
    // Looked up anew at each call, so a null tells that the dialog has closed.
    static AiXinChuDialog* Collect() {
        engine::GameObject* node = engine::UIScript::FindNode("AiXinChuDialog");
        return node ? node->GetComponent<AiXinChuDialog>() : nullptr;
    }
    static AiXinChangeDialog* Change() {
        engine::GameObject* node = engine::UIScript::FindNode("AiXinChangeDialog");
        return node ? node->GetComponent<AiXinChangeDialog>() : nullptr;
    }
    // Sets the jar and lets the widget stop filling: it fills by time, so each test works from a
    // stated content right after setting it.
    static void SetJar(long long amount) { Store().curAixinChu = BigInteger(amount); }
};

TEST_F(LoveJar, FillsByTimeAndByHeartsUpToItsCapacity) {
    Play();
    ASSERT_NE(Jar(), nullptr);
    EXPECT_EQ(Jar()->Max, BigInteger(5000));
    EXPECT_EQ(Jar()->tempadd, 8);
    SetJar(0);
    // Ten whole seconds at 8 each make 80; the extra hundredth lets the tenth step fall inside the
    // wait.
    Seconds(10.01);
    EXPECT_EQ(Store().curAixinChu, BigInteger(80)) << "8 a second";
    Add(100);
    EXPECT_EQ(Store().curAixinChu, BigInteger(180));
    EXPECT_EQ(Floaters(), 1) << "a floating +100";
    // 180 + 10000 is cut to 5000. The one floater counted after it is still that of the +100.
    Add(10000);
    EXPECT_EQ(Store().curAixinChu, BigInteger(5000)) << "the excess is lost";
    EXPECT_EQ(Floaters(), 1) << "no floating text for an overfill";
    Seconds(2);
    EXPECT_EQ(Store().curAixinChu, BigInteger(5000));
}

TEST_F(LoveJar, GlowsFromNinetyNinePercentUntilCollected) {
    Play();
    SetJar(4940);
    // SetJar writes just the stored amount, so an Add through the event follows to make the widget
    // look at it. The limit is 99 % of 5000, which is 4950.
    Add(1);
    EXPECT_FALSE(Jar()->Glowing()) << "4941 is below 99 %";
    Add(10);
    EXPECT_TRUE(Jar()->Glowing()) << "4951 of 5000";
    EXPECT_TRUE(Jar()->ps1->isPlaying());
    // A negative amount goes through the same event and empties the jar, which has to end the
    // glow.
    Add(-4951);
    EXPECT_FALSE(Jar()->Glowing());
    EXPECT_FALSE(Jar()->ps1->isPlaying());
}

TEST_F(LoveJar, ADisabledJarNeitherFillsNorTakesHearts) {
    Play();
    SetJar(500);
    Jar()->gameObject()->SetActive(false);
    Add(100);
    Seconds(5);
    EXPECT_EQ(Store().curAixinChu, BigInteger(500));
}

TEST_F(LoveJar, OpensFromTenAndTheCollectPaysOnce) {
    Play();
    SetJar(9);
    engine::UIScript::Tap("MainBoard/AixinChuxu");
    Frames(1);
    EXPECT_EQ(Collect(), nullptr) << "9 love do not open it";
    SetJar(10);
    const auto tap = engine::UIScript::Tap("MainBoard/AixinChuxu");
    ASSERT_TRUE(tap.clicked) << tap.ToString();
    Frames(1);
    ASSERT_NE(Collect(), nullptr);
    EXPECT_FALSE(Collect()->rewardBtn->activeSelf()) << "the buttons wait";
    Seconds(2.1);
    ASSERT_TRUE(Collect()->rewardBtn->activeSelf());
    // Set again because the jar filled during the wait. The collect pays what the jar holds at the
    // click, not the 10 it was opened with.
    SetJar(1234);
    const BigInteger love = UI::GameData::Ins()->TotalLove();
    engine::LogCapture log;
    // The pointer is kept so that both clicks reach the same dialog; the second must neither pay
    // nor count.
    AiXinChuDialog* dialog = Collect();
    dialog->OnButtonGetClick();
    dialog->OnButtonGetClick();
    EXPECT_EQ(UI::GameData::Ins()->TotalLove() - love, BigInteger(1234));
    EXPECT_EQ(Store().curAixinChu, BigInteger(0));
    EXPECT_EQ(Store().AixinChuGetTimes, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "[AiXinChuBack]=>"), 0u) << "an interstitial every second collect";
    Frames(1);
    EXPECT_EQ(Collect(), nullptr);
    // The second collect asks for the interstitial.
    SetJar(50);
    engine::UIScript::Tap("MainBoard/AixinChuxu");
    Seconds(2.1);
    Collect()->OnButtonGetClick();
    EXPECT_EQ(Store().AixinChuGetTimes, 2);
    EXPECT_GT(log.Count(engine::LogLevel::Info, "[AiXinChuBack]=>"), 0u);
}

TEST_F(LoveJar, TheMultipliedCollectPaysTheJarAtTheEndOfTheSpinOnce) {
    Play(/*tickets=*/2);
    SetJar(100);
    engine::UIScript::Tap("MainBoard/AixinChuxu");
    Seconds(2.1);
    // Taken before the spin starts, so that later differences include the whole payout.
    const BigInteger love = UI::GameData::Ins()->TotalLove();
    AiXinChuDialog* collect = Collect();
    collect->OnButtonDoubleGetClick();
    collect->OnButtonDoubleGetClick();  // a second tap while the video is awaited
    Frames(2);
    ASSERT_NE(Change(), nullptr);
    EXPECT_EQ(Store().ADTicket(), 1) << "one ticket for one video";
    EXPECT_EQ(Store().AixinGetMulTimes, 1);
    EXPECT_EQ(Change()->multiple, 20) << "the first multiplied collect";
    collect->OnButtonGetClick();  // the plain collect of the dialog below does nothing now
    EXPECT_EQ(UI::GameData::Ins()->TotalLove(), love);
    // The jar goes on filling during the spin; the end of the spin pays what it holds then.
    Seconds(4.1);
    ASSERT_TRUE(Change()->paid());
    EXPECT_EQ(Store().curAixinChu, BigInteger(0));
    const BigInteger paid = UI::GameData::Ins()->TotalLove() - love;
    // At 8 a second the 100 grows during the two waits, so the payout exceeds 2000 by an amount
    // that is not fixed.
    EXPECT_GT(paid, BigInteger(100 * 20));
    // Whole-number division drops a remainder, so this holds just for multiples of 20: 2970 would
    // come back as 2960.
    EXPECT_EQ(paid, paid / BigInteger(20) * BigInteger(20));
    Seconds(4.1);
    EXPECT_EQ(Change(), nullptr);
    EXPECT_EQ(Collect(), nullptr) << "both dialogs close";
    EXPECT_NE(engine::UIScript::FindNode("MainBoard"), nullptr) << "and nothing below them";
    // The multiplied collect counts as one collect here as well, beside its own counter.
    EXPECT_EQ(Store().AixinChuGetTimes, 1);
    EXPECT_EQ(UI::GameData::Ins()->TotalLove() - love, paid) << "paid once";
}

TEST_F(LoveJar, AMultiplierDialogClosedMidSpinStillPaysOnce) {
    Play(/*tickets=*/1);
    SetJar(300);
    engine::UIScript::Tap("MainBoard/AixinChuxu");
    Seconds(2.1);
    Collect()->OnButtonDoubleGetClick();
    Frames(2);
    ASSERT_NE(Change(), nullptr);
    const BigInteger love = UI::GameData::Ins()->TotalLove();
    Seconds(1);
    UI::ModMenu::Ins()->Back(true);  // the back key in the middle of the spin
    Frames(2);
    const BigInteger paid = UI::GameData::Ins()->TotalLove() - love;
    // At least 300 x 20 = 6000; the jar has filled further since it was set, so no exact sum is
    // expected.
    EXPECT_GE(paid, BigInteger(300 * 20));
    EXPECT_EQ(Store().curAixinChu, BigInteger(0));
    // Well past the moment at which the spin would have ended, so a payout left pending by the
    // closed dialog would show as a second one.
    Seconds(10);
    EXPECT_EQ(UI::GameData::Ins()->TotalLove() - love, paid);
}

}  // namespace
