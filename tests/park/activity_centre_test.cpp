// The activity centre: the requested tab selected (or the first shown one when the retention tabs
// have ended), a second tap on the selected tab reopening nothing, a switch stopping the running
// tweens where they stand, the dots by activity, and a switch under a dialog that lies over the
// panel closing the panel that tab opened (the dialog on top stays).
#include <gtest/gtest.h>

#include <string>

#include "activities/keep/AcTotalDialog.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIScript.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/BigInteger.h"
#include "game/data/DataStorage.h"
#include "game/data/ItemType.h"
#include "game/data/GameData.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"

namespace {

using UI::AcDialog;
using UI::AcIconAction;
using UI::AcTotalDialog;

constexpr int64_t kNow = 1767571200 + 10 * 3600;  // 2026-01-05 10:00 UTC

class ActivityCentre : public testing_support::GameTest {
protected:
    void TearDown() override {
        UI::GameData::IsGuideDone = false;
        GameTest::TearDown();
    }
    void Play(int32_t constday = 1, bool dailyPending = false) {
        {
            testing_support::SavedGame saved(dataDir());
            saved.GuideDone().LastDay(kNow / 86400);
            if (dailyPending) saved.DailySignPending();
            saved.Edit([&](UI::GameData&, UI::DataStorage& storage) {
                storage.constday = constday;
                storage.firstKeepAc = false;
            });
        }
        engine::Clock::UseSimulated(kNow * 1000, 0);
        BootToBoard();
        Frames(3);
    }
    static bool Open(const char* name) {
        engine::GameObject* node = engine::UIScript::FindNode(name);
        return node && node->activeInHierarchy();
    }
    static AcTotalDialog* Centre() {
        engine::GameObject* node = engine::UIScript::FindNode("AcTotalDialog");
        return node && node->activeInHierarchy() ? node->GetComponent<AcTotalDialog>() : nullptr;
    }
    static AcIconAction* Icon(const std::string& name) {
        engine::GameObject* node = engine::UIScript::FindNode("AcTotalDialog/Icons/" + name);
        return node ? node->GetComponent<AcIconAction>() : nullptr;
    }
    static AcIconAction* Chosen() {
        AcTotalDialog* centre = Centre();
        return centre && centre->actionController ? centre->actionController->currentChoose.get() : nullptr;
    }
    static bool Dot(const std::string& name) {
        AcIconAction* icon = Icon(name);
        return icon && icon->redPoint && icon->redPoint->activeSelf();
    }
    static bool Tap(const std::string& path) { return engine::UIScript::Tap(path).clicked; }
    static float IconY(const std::string& name) { return Icon(name)->mainIcon->transform()->localPosition().y; }
};

TEST_F(ActivityCentre, TheBoardOpensTheRequestedTabAndAnEndedRetentionFallsBackToTheFirstIcon) {
    Play(2);
    ASSERT_TRUE(Tap("MainBoard/Btns/ActivityBtn"));
    Frames(2);
    ASSERT_NE(Centre(), nullptr);
    ASSERT_NE(Chosen(), nullptr);
    EXPECT_EQ(Chosen()->dialogType, AcDialog::KeepTask);
    EXPECT_EQ(Centre()->acIconActions.size(), 5u);
    TearDown();
    SetUp();

    Play(8);
    AcTotalDialog::Show(AcDialog::KeepTask);
    Frames(2);
    ASSERT_NE(Centre(), nullptr);
    EXPECT_EQ(Centre()->acIconActions.size(), 3u);
    EXPECT_FALSE(Icon("KeepTask")->gameObject()->activeSelf());
    EXPECT_FALSE(Icon("KeepExchange")->gameObject()->activeSelf());
    ASSERT_NE(Chosen(), nullptr);
    EXPECT_EQ(Chosen()->dialogType, AcDialog::DaliySign);
    EXPECT_TRUE(Open("DailySigninACDialog"));
    // The lucky game's button asks for its own tab.
    UI::ModMenu::Ins()->Back(true);
    UI::ModMenu::Ins()->Back(true);
    Frames(2);
    ASSERT_TRUE(Tap("MainBoard/Btns/LuckyGameBtn"));
    Frames(2);
    ASSERT_NE(Chosen(), nullptr);
    EXPECT_EQ(Chosen()->dialogType, AcDialog::LuckyGame);
    EXPECT_TRUE(Open("LuckyGameInACDialog"));
}

TEST_F(ActivityCentre, ASecondTapOnTheSelectedTabReopensNothingAndASwitchStopsTheTweensWhereTheyStand) {
    Play();
    AcTotalDialog::Show(AcDialog::MonthSign);
    Frames(2);
    ASSERT_TRUE(Open("MonthSigninACDialog"));
    UI::ModMenu* root = UI::ModMenu::Ins();
    const auto panel = root->TopGroup();
    ASSERT_TRUE(Tap("AcTotalDialog/Icons/MonthSign"));
    Frames(2);
    EXPECT_EQ(root->TopGroup(), panel);

    // A quarter of the way up, the daily tab is chosen: the month icon stops there and sinks again.
    Seconds(0.15);
    const float midway = IconY("MonthSign");
    EXPECT_GT(midway, AcIconAction::kOffY - 100 + 1);
    ASSERT_TRUE(Tap("AcTotalDialog/Icons/DailySign"));
    EXPECT_FALSE(Icon("MonthSign")->move.IsPlaying() && IconY("MonthSign") > midway + 0.01f);
    EXPECT_EQ(Chosen(), Icon("DailySign"));
    Frames(1);
    EXPECT_FALSE(Open("MonthSigninACDialog"));
    EXPECT_TRUE(Open("DailySigninACDialog"));
    Seconds(1);
    EXPECT_FLOAT_EQ(IconY("MonthSign"), AcIconAction::kOffY);
    EXPECT_FLOAT_EQ(IconY("DailySign"), AcIconAction::kOnY);
    EXPECT_FLOAT_EQ(Icon("DailySign")->Iconnect->color().a, 1.0f);
    EXPECT_FLOAT_EQ(Icon("MonthSign")->Iconnect->color().a, 0.0f);
}

TEST_F(ActivityCentre, DotsFollowTheirActivitiesAndTheLuckyGameNeverShowsOne) {
    Play(1, true);
    // The daily pop-up of a day not signed yet comes first.
    RunUntil([] { return Open("DailySignDialog"); }, 5);
    UI::ModMenu::Ins()->Back(true);
    Frames(2);
    UI::DataStorage::Ins()->redpointliucunrenwu = 1;
    AcTotalDialog::Show(AcDialog::LuckyGame);
    Frames(2);
    EXPECT_TRUE(Dot("DailySign"));
    EXPECT_TRUE(Dot("KeepTask"));
    EXPECT_FALSE(Dot("LuckyGame"));
    UI::DataStorage::Ins()->redpointliucunrenwu = 0;
    ASSERT_TRUE(Tap("AcTotalDialog/Icons/DailySign"));
    Frames(2);
    ASSERT_TRUE(Tap("DailySigninACDialog/Btns/FreeBtn"));
    Frames(2);
    // Signing raises RedPointAction: the centre recomputes every dot.
    EXPECT_FALSE(Dot("DailySign"));
    EXPECT_FALSE(Dot("KeepTask"));
    EXPECT_FALSE(Dot("LuckyGame"));
}

TEST_F(ActivityCentre, ASwitchUnderADialogClosesThePanelTheTabOpenedAndLeavesTheDialog) {
    Play();
    AcTotalDialog::Show(AcDialog::MonthSign);
    Frames(2);
    ASSERT_TRUE(Open("MonthSigninACDialog"));
    UI::ModMenu* root = UI::ModMenu::Ins();
    // A dialog over the panel (as a reward dialog would be).
    root->Overlay({"UI/LuckyGameRewardDialog"}, {std::any(UI::ItemType::Diamond), std::any(UI::BigInteger(5))});
    Frames(2);
    ASSERT_TRUE(Open("LuckyGameRewardDialog"));
    Centre()->actionController->ChooseOne(Icon("DailySign"));
    Frames(2);
    EXPECT_FALSE(Open("MonthSigninACDialog"));
    EXPECT_TRUE(Open("LuckyGameRewardDialog"));
    EXPECT_TRUE(Open("DailySigninACDialog"));
    EXPECT_NE(Centre(), nullptr);
}

}  // namespace
