// The tutorial in a booted game: where a restart resumes, the skipped gift step paid once, the
// purchase steps with a kind already owned, the upgrade levels that end steps, one overlay for two
// quick advances, the restarts deep in the tutorial (set-up re-run, camera, love-box hint), and
// the step behaviours: the coin waiter, the evolve hint's text, the love box tapped twice, the
// final overlay and the first-steps panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "activities/achievements/AchievementDialog.h"
#include "activities/guide/CompleteGuide.h"
#include "activities/guide/GuideMod.h"
#include "activities/guide/TutorialPanel.h"
#include "activities/guide/WaitEvolveLand.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/ModMenu.h"
#include "foundation/ui/ModTutorial.h"
#include "game/data/BigInteger.h"
#include "game/data/GameData.h"
#include "game/hud/GiftBtn.h"
#include "game/hud/MainBoard.h"
#include "game/hud/TabContent.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "host/PhoneHost.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/animals/AnimalAI.h"
#include "world/animals/AnimalController.h"
#include "world/animals/InteractiveBoard.h"
#include "world/camera/CameraController.h"

namespace {

using UI::BigInteger;
using UI::GameData;
using UI::GuideMod;
using UI::GuideStep;

// Describes the save and the configuration a test starts from. The tests fill it by position, as
// in {12, "0", true, false}, so new fields belong at the end and the order must stay.
struct Start {
    std::optional<int> saved;  // no "GuideInfo" when empty
    std::string coins = "0";
    bool land0 = false;
    // Goes into the client's configuration at each start and not into the save, so a restart has
    // to be given it again.
    bool watchAdGuide = true;
    bool animal = false;  // one animal of land 0's first kind (needs land0)
};

// Each test writes a save at a chosen step, boots it through the loading panel and then looks at
// the step number, the overlay of that step and the count of open groups.
class Guide : public testing_support::GameTest {
protected:
    // A saved game at a step, booted to the board; `beforeStart` runs before the start button.
    void Play(const Start& start, const std::function<void()>& beforeStart = {}) {
        {
            // The block ends the SavedGame before Boot, so the game finds a finished save in the
            // folder.
            testing_support::SavedGame game(dataDir());
            game.Coins(start.coins).GuideDone(false);
            if (start.land0) {
                game.Edit([](GameData& data, UI::DataStorage&) {
                    UI::LandInfo& land = *UI::LandMod::Ins()->Find(0);
                    // The unlock cost is added first so that the unlock can be paid, then the
                    // difference to the old total is added back. Starting from 0 coins the total
                    // therefore ends at 0 again, whatever the land cost.
                    const BigInteger coins = data.TotalCoin();
                    data.ChangeCoin(land.Data.UnlockCost);
                    land.Unlock();
                    data.ChangeCoin(coins - data.TotalCoin());
                });
            }
            if (start.animal) game.LandAnimals(0, UI::LandMod::Ins()->animalData[0].front().Data.AnimalID, 1);
            if (start.saved) game.Document("GuideInfo", "{\"CurrentGuide\":" + std::to_string(*start.saved) + "}");
        }
        Boot();
        // The assertions in this helper end only the helper: after a failure here the calling test
        // still runs on.
        ASSERT_TRUE(RunUntil([] {
            engine::GameObject* button = engine::UIScript::FindNode("LoadingPanel/StartBtn");
            return button && button->activeInHierarchy();
        }));
        // Set after the boot, when the configuration can exist, and before the start button leads
        // into the tutorial. Without a client or a configuration the field has no effect.
        if (GameClient::Client* client = GameClient::Client::Ins(); client && client->Config)
            client->Config->WatchAdGuide = start.watchAdGuide;
        if (beforeStart) beforeStart();
        ASSERT_TRUE(engine::UIScript::Tap("LoadingPanel/StartBtn").clicked);
        ASSERT_TRUE(RunUntil([] { return UI::LoadingPanel::IsLoadDone() && engine::UIScript::FindNode("MainBoard"); }));
        Frames(2);
    }
    // Ends the process (what was committed stays) and plays the same folder again.
    void Restart(const Start& start = {}) {
        // The preferences are committed while the first run still exists, and the store is closed
        // before Boot, so the second run has to read its state from the folder. Of the Start
        // passed in, only watchAdGuide is used; the other fields describe a save and none is
        // written here.
        engine::PlayerPrefs::Save();
        host::PhoneHost::Uninstall();
        ResetProcess();
        engine::PlayerPrefs::Close();
        Boot();
        ASSERT_TRUE(RunUntil([] {
            engine::GameObject* button = engine::UIScript::FindNode("LoadingPanel/StartBtn");
            return button && button->activeInHierarchy();
        }));
        if (GameClient::Client* client = GameClient::Client::Ins(); client && client->Config)
            client->Config->WatchAdGuide = start.watchAdGuide;
        ASSERT_TRUE(engine::UIScript::Tap("LoadingPanel/StartBtn").clicked);
        ASSERT_TRUE(RunUntil([] { return UI::LoadingPanel::IsLoadDone() && engine::UIScript::FindNode("MainBoard"); }));
        Frames(2);
    }
    // Dereferences the instance unchecked, so it is for use while the tutorial runs. After a
    // restart with the tutorial done there is none.
    static GuideMod& Mod() { return *GuideMod::Ins(); }
    static int Step() { return static_cast<int>(Mod().CurrentGuide); }
    // Overlay nodes are named by the step's number followed directly by its name: step 1 gives
    // "1UnlockLand", step 19 gives "19AnimalLove".
    static std::string OverlayName(int step) {
        return std::to_string(step) + GuideMod::StepName(static_cast<GuideStep>(step));
    }
    // The overlay of a step is open (its root node is shown).
    static bool Shown(const std::string& path) {
        engine::GameObject* node = engine::UIScript::FindNode(path);
        return node && node->activeInHierarchy();
    }
    // Compared before and after a change, the count reveals an overlay opened twice or one left
    // behind, which a look at single nodes could miss.
    static int Groups() { return UI::ModMenu::Ins()->TopPageGroupCount(); }
    static BigInteger Coins() { return GameData::Ins()->TotalCoin(); }
    static bool CameraLocked() { return CameraController::Ins()->cameraLocked; }
};

// A restart may keep a step, go forward or go back. Step 6 holds at 499 coins and goes to 7 at
// 500; 13 returns to 12, because the dialog it belongs to is no longer open. Numbers out of range
// end at the nearest valid step, 0 at 1 and 40 at 29.
TEST_F(Guide, ARestartResumesWhereTheSavedStepLeadsAndShowsThatStepsOverlay) {
    const struct {
        const char* what;
        Start start;
        int expected;
    } cases[] = {
        {"nothing saved", {std::nullopt}, 1},
        {"2 before land 0", {2}, 1},
        {"2 with land 0", {2, "0", true}, 3},
        {"6 at 499 coins", {6, "499"}, 6},
        {"6 at 500 coins", {6, "500"}, 7},
        {"8 after a purchase", {8, "0", true}, 9},
        {"13 in the gift dialog", {13, "0", true}, 12},
        {"15 after the second unlock", {15, "0", true}, 16},
        {"18 after a purchase", {18, "0", true}, 17},
        {"23 after the evolve", {23, "0", true}, 22},
        {"27 in the production", {27, "0", true}, 26},
        {"saved 0", {0}, 1},
        {"saved 40", {40}, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        // Each case needs a process and a folder of its own. The framework has already called
        // SetUp once, so the loop tears down first, and the last case is left for the framework to
        // tear down.
        TearDown();
        SetUp();
        Play(c.start);
        EXPECT_EQ(Step(), c.expected);
        EXPECT_TRUE(Shown(OverlayName(c.expected))) << engine::UIScript::Dump();
        EXPECT_TRUE(Mod().showing());
        // A missing save is not an error and must log nothing. Only 0 and 40 count as outside, and
        // each is reported once.
        const bool outside = c.start.saved && (*c.start.saved < 1 || *c.start.saved > 29);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "outside 1..29"), outside ? 1u : 0u);
    }
}

TEST_F(Guide, ANewPlayerSeesOnlyTheCoinBarAndTheLandUnlockStep) {
    Play({std::nullopt});
    UI::MainBoard& board = *UI::MainBoard::Ins();
    EXPECT_TRUE(board.coinObj->activeInHierarchy());
    // The tutorial starts with the board's buttons hidden and the camera locked, so the unlock is
    // the one thing offered.
    EXPECT_FALSE(board.btnObj->activeSelf());
    EXPECT_FALSE(board.animalBtnObj->activeSelf());
    EXPECT_FALSE(board.landBtnObj->activeSelf());
    EXPECT_FALSE(board.produceBtnObj->activeSelf());
    EXPECT_FALSE(board.leftBtns->activeSelf());
    EXPECT_TRUE(CameraLocked());
    // The pointer shows over the unlock button after 1.3 s; until then a layer takes the taps.
    EXPECT_TRUE(Shown("1UnlockLand/Block"));
    EXPECT_FALSE(Shown("1UnlockLand/Pointer"));
    Seconds(1.4);
    EXPECT_FALSE(Shown("1UnlockLand/Block"));
    EXPECT_TRUE(Shown("1UnlockLand/Pointer"));
}

TEST_F(Guide, WithoutTheGiftVideoTheGiftStepIsSkippedWithItsCoinsPaidOnceEvenAfterAKill) {
    // Reached through the steps: the upgrade to level 5 at step 11.
    Play({11, "1000", true, false});
    ASSERT_EQ(Step(), 11);
    // Raises the upgrade event itself, so no coins are spent and the 1000 of the save remain.
    // Without the gift video the end of step 11 leads straight to 14.
    UI::LandInfo::UpgradeAction.Invoke(5);
    Frames(2);
    EXPECT_EQ(Step(), 14);
    EXPECT_TRUE(Shown(OverlayName(14)));
    // 1000 from the save plus the 5000 of the skipped gift.
    EXPECT_EQ(Coins(), BigInteger(6000));
    // A kill right away: what lies on disk already has the step and the coins.
    const std::filesystem::path killed = dataDir().parent_path() / (dataDir().filename().string() + "-killed");
    // Copied before Restart, whose own Save would commit what a kill might have lost. The next
    // line points the second run at this copy.
    testing_support::SavedGame::CopyStoreFiles(dataDir(), killed);
    Set("data-dir", killed.string());
    Restart({std::nullopt, "0", false, false});
    EXPECT_EQ(Step(), 14);
    // A range instead of an equality, to leave room for coins gained during the restart. A second
    // payment would bring the total to at least 11000.
    EXPECT_GE(Coins(), BigInteger(6000));
    EXPECT_LT(Coins(), BigInteger(11000)) << "the skip paid twice";
    std::filesystem::remove_all(killed);
}

// Here the save itself stands at the gift step, so the skip happens while the game resumes. The
// total goes from 0 to 5000, and the next restart must stay below 10000.
TEST_F(Guide, ARestartAtTheSkippedGiftStepAlsoMovesOnToTheSecondUnlockWithTheCoins) {
    Play({12, "0", true, false});
    EXPECT_EQ(Step(), 14);
    EXPECT_TRUE(Shown(OverlayName(14)));
    EXPECT_EQ(Coins(), BigInteger(5000));
    Restart({std::nullopt, "0", false, false});
    EXPECT_EQ(Step(), 14);
    EXPECT_LT(Coins(), BigInteger(10000));
}

TEST_F(Guide, APurchaseClosesStepEightWithoutAdvancingAndARestartGoesOnToNine) {
    Play({7, "100000", true});
    UI::TabContent::Ins()->AnimalClick(true);
    Seconds(0.5);
    ASSERT_EQ(Step(), 8);
    // A delay of -1 closes the overlay and schedules no next step, which is why the number is
    // still 8 a second later. A delay such as 0.2 would go on to the next step.
    Mod().HideGuide(GuideStep::BuyAnimal1, -1);
    EXPECT_FALSE(Mod().showing());
    Frames(1);
    EXPECT_FALSE(Shown(OverlayName(8)));
    Seconds(1);
    EXPECT_EQ(Step(), 8);
    Restart();
    EXPECT_EQ(Step(), 9);
    EXPECT_TRUE(Shown(OverlayName(9)));
}

TEST_F(Guide, APurchaseOfAKindAlreadyOwnedCarriesTheStepOnAsARestartWould) {
    Play({7, "1000000", true});
    UI::LandMod& lands = *UI::LandMod::Ins();
    UI::AnimalInfo& kind = lands.animalData[0].front();
    kind.Amount = 1;  // owned already: the earning-up dialog does not follow
    UI::TabContent::Ins()->AnimalClick(true);
    Seconds(0.5);
    ASSERT_EQ(Step(), 8);
    // Closes the overlay just before the purchase. With no earning-up dialog to follow, the
    // purchase itself has to bring the tutorial on, or the player would be left without an
    // overlay.
    Mod().HideGuide(GuideStep::BuyAnimal1, -1);
    ASSERT_EQ(kind.Buy(false, ""), UI::OperateState::CanDo);
    Seconds(0.5);
    EXPECT_EQ(Step(), 9);
    EXPECT_TRUE(Shown(OverlayName(9)));

    // Step 18: the overlay comes back on the same step.
    Mod().CurrentGuide = GuideStep::BuyAnimal2;
    Mod().NextGuide(0);
    Frames(2);
    ASSERT_EQ(Step(), 18);
    ASSERT_TRUE(Shown(OverlayName(18)));
    // The same close and purchase as at step 8, but here the purchase reopens step 18 and the
    // number does not move on.
    Mod().HideGuide(GuideStep::BuyAnimal3, -1);
    ASSERT_EQ(kind.Buy(false, ""), UI::OperateState::CanDo);
    Seconds(0.5);
    EXPECT_EQ(Step(), 18);
    EXPECT_TRUE(Mod().showing());
    EXPECT_TRUE(Shown(OverlayName(18)));
}

// Step 3 ends at level 2 and step 11 at level 5. The crossed pairs, 11 with level 2 and 3 with
// level 5, must change nothing. The gift video is on by default, so 11 leads to 12 and not to 14.
TEST_F(Guide, OnlyTheUpgradeLevelOfTheCurrentStepEndsIt) {
    const struct {
        int step;
        int level;
        int expected;
    } cases[] = {{11, 2, 11}, {3, 5, 3}, {3, 2, 4}, {11, 5, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + " at level " + std::to_string(c.level));
        TearDown();
        SetUp();
        Play({c.step, "0", true});
        UI::LandInfo::UpgradeAction.Invoke(c.level);
        Seconds(0.5);
        EXPECT_EQ(Step(), c.expected);
        EXPECT_TRUE(Shown(OverlayName(c.expected)));
    }
}

TEST_F(Guide, TwoQuickAdvancesOpenOneOverlay) {
    Play({4, "0", true});
    const int groups = Groups();
    // Closes step 4 without scheduling anything, so the two calls that follow are the only
    // advances: 4 to 5 and 5 to 6. The second comes before the 0.2 seconds of the first are over,
    // so overlay 5 must never open.
    Mod().HideGuide(GuideStep::UpLandTip1, -1);
    Mod().NextGuide(0.2f);
    Mod().NextGuide(0.2f);
    Seconds(1);
    EXPECT_EQ(Step(), 6);
    EXPECT_TRUE(Shown(OverlayName(6)));
    EXPECT_FALSE(Shown(OverlayName(5)));
    EXPECT_EQ(Groups(), groups) << "one overlay in place of the closed one";
    // Ending the shown step leaves no overlay behind.
    GameData::Ins()->ChangeCoin(BigInteger(500));
    // The 500 coins meet the condition of step 6. The group count stays the same because overlay 7
    // takes the place of overlay 6.
    Seconds(1);
    EXPECT_EQ(Step(), 7);
    EXPECT_EQ(Groups(), groups);
}

TEST_F(Guide, ARestartAtTheEvolveStepRunsEverySetUpAndLaterOffersTheLoveBox) {
    Play({25, "0", true});
    EXPECT_EQ(Step(), 25);
    // A resumed game has not gone through the earlier steps, so their set-ups are run again up to
    // and including the current step. The checks on the board, the scrolling and the camera below
    // look at their combined result.
    for (int n = 1; n <= 25; ++n) EXPECT_TRUE(Mod().initList().count(static_cast<GuideStep>(n))) << n;
    EXPECT_FALSE(Mod().initList().count(GuideStep::OpenProduce));
    UI::MainBoard& board = *UI::MainBoard::Ins();
    EXPECT_TRUE(board.landBtnObj->activeSelf());
    EXPECT_TRUE(board.animalBtnObj->activeSelf());
    EXPECT_FALSE(board.leftBtns->activeSelf());
    EXPECT_FALSE(UI::TabContent::Ins()->landScroll->vertical());
    EXPECT_TRUE(UI::TabContent::Ins()->animalScroll->vertical());
    EXPECT_FALSE(CameraLocked());
    EXPECT_TRUE(UI::Guide::WaitEvolveLand::Ins());
    // The two waits bracket the hint's start: nothing after 9 seconds, shown by 11.
    Seconds(9);
    EXPECT_FALSE(Shown("LoveBoxTip"));
    Seconds(2);
    EXPECT_TRUE(Shown("LoveBoxTip")) << engine::UIScript::Dump();
    EXPECT_TRUE(board.IsHideUI);

    // The love box's own button answers the hint once; a second tap closes nothing more.
    UI::AnimalController& animals = *UI::AnimalController::Ins();
    ASSERT_TRUE(animals.loveBox && animals.loveBox->giftBtn());
    // Counted while the hint is open. The click closes the hint and opens the gift dialog, one
    // group out and one in, so the number stays equal.
    const int groups = Groups();
    animals.loveBox->giftBtn()->OnClick();
    Frames(2);
    EXPECT_FALSE(Shown("LoveBoxTip"));
    EXPECT_TRUE(UI::Guide::WaitEvolveLand::Ins()->LoveBoxGuide);
    EXPECT_TRUE(Shown("GiftBoxDialog"));
    EXPECT_EQ(Groups(), groups) << "the hint closed, the box dialog opened";
    // LoveBoxGuide is already set, so this click must not close a group again; it could only hit
    // one that is not the hint.
    animals.loveBox->giftBtn()->OnClick();
    Frames(2);
    EXPECT_TRUE(Shown(OverlayName(25))) << "the second tap closes no other group";
    EXPECT_FALSE(board.IsHideUI);
    EXPECT_FALSE(CameraLocked());
}

TEST_F(Guide, ARestartAtTheLastTipLeavesTheCameraFreeAndOffersTheLoveBox) {
    Play({28, "0", true});
    EXPECT_EQ(Step(), 28);
    Seconds(2.5);
    EXPECT_FALSE(CameraLocked());
    // With the 2.5 seconds before it this makes 11.5, enough for the hint, which the test above
    // sees between 9 and 11 seconds.
    Seconds(9);
    EXPECT_TRUE(Shown("LoveBoxTip"));
    // The hint's own button closes its group and brings the bars back.
    ASSERT_TRUE(engine::UIScript::Tap("LoveBoxTip/Tip/OkBtn").clicked);
    Seconds(0.5);
    EXPECT_FALSE(Shown("LoveBoxTip"));
    EXPECT_TRUE(Shown(OverlayName(28)));
    EXPECT_FALSE(UI::MainBoard::Ins()->IsHideUI);
}

TEST_F(Guide, TheLoveBoxHintIsNotOfferedWithoutTheGiftVideo) {
    Play({26, "0", true, false});
    // Well past the time at which the hint appears when the gift video is on, so its absence is
    // not just a matter of waiting too briefly.
    Seconds(15);
    EXPECT_FALSE(Shown("LoveBoxTip"));
    EXPECT_TRUE(UI::MainBoard::Ins()->leftBtns->activeSelf());
}

TEST_F(Guide, TheCoinWaiterPollsUntilFiveHundredCoins) {
    Play({6, "499"});
    Seconds(3);
    EXPECT_EQ(Step(), 6);
    GameData::Ins()->ChangeCoin(BigInteger(1));
    // The limit of 0.6 leaves a little more than one polling interval. The step number changes
    // first and the overlay follows, hence the separate check that nothing is showing yet.
    EXPECT_TRUE(RunUntil([] { return Step() == 7; }, 0.6)) << "polled every 0.5 s";
    EXPECT_FALSE(Mod().showing()) << "step 7 shows 0.2 s later";
    Seconds(0.3);
    EXPECT_TRUE(Shown(OverlayName(7)));
}

TEST_F(Guide, ATipEndsItsOwnStepOnce) {
    Play({9, "0", true});
    Seconds(0.5);
    ASSERT_TRUE(engine::UIScript::Tap(OverlayName(9) + "/Tip/NextBtn").clicked);
    // The result is not checked, as the button may already be gone. If the second tap counted, the
    // step would be 11 instead of 10.
    engine::UIScript::Tap(OverlayName(9) + "/Tip/NextBtn");
    Seconds(1);
    EXPECT_EQ(Step(), 10);
    EXPECT_TRUE(Shown(OverlayName(10)));
}

TEST_F(Guide, TheEvolveHintsTextFollowsTheLoveHeldAgainstTheSecondLandsEvolve) {
    Play({25, "0", true});
    UI::Guide::WaitEvolveLand& hint = *UI::Guide::WaitEvolveLand::Ins();
    const BigInteger cost = UI::LandMod::Ins()->Find(1)->Data.EvolveCost();
    // Adds the negative of the love held, which brings the total to exactly zero.
    GameData::Ins()->ChangeLove(BigInteger(0) - GameData::Ins()->TotalLove());
    hint.SwitchTip(false);
    Seconds(1);  // typed in
    const std::string enough = Plume::Localization::LocalizedUtil::T("EvolveLand2_EnoughTip");
    const std::string notEnough = Plume::Localization::LocalizedUtil::T("EvolveLand2_NotEnoughTip");
    // If both texts read the same, the comparisons below could not tell the two states apart.
    ASSERT_NE(enough, notEnough);
    EXPECT_EQ(hint.evolveTipText->text(), notEnough);
    EXPECT_TRUE(hint.evolveTipObj->activeSelf());
    EXPECT_FALSE(hint.openTabObj->activeSelf());
    // Holding exactly the cost already counts as enough, and one less does not. The text is
    // compared without a frame in between, so it has to follow the change of love at once.
    GameData::Ins()->ChangeLove(cost);
    EXPECT_EQ(hint.evolveTipText->text(), enough);
    GameData::Ins()->ChangeLove(BigInteger(0) - BigInteger(1));
    EXPECT_EQ(hint.evolveTipText->text(), notEnough);
    // Opening the animal tab hides the tip and flips the mode.
    UI::TabContent::Ins()->AnimalClick(true);
    EXPECT_FALSE(hint.evolveTipObj->activeSelf());
    EXPECT_TRUE(hint._isOpenTab);
}

TEST_F(Guide, TheFinalOverlayFinishesTheTutorialAndItsButtonRevealsTheBoard) {
    Play({28, "0", true});
    ASSERT_TRUE(engine::UIScript::Tap(OverlayName(28) + "/Tip/NextBtn").clicked);
    Seconds(1);
    ASSERT_EQ(Step(), 29);
    // The tutorial counts as done as soon as the last overlay is up, while the board's buttons
    // stay hidden until its back button is pressed.
    EXPECT_TRUE(GameData::IsGuideDone);
    UI::MainBoard& board = *UI::MainBoard::Ins();
    EXPECT_FALSE(board.btnObj->activeSelf());
    ASSERT_TRUE(engine::UIScript::Tap("29CompleteGuide/BackBtn").clicked);
    Seconds(1);
    EXPECT_FALSE(Shown("29CompleteGuide"));
    EXPECT_TRUE(board.btnObj->activeSelf());
    // Saved at once: the next run has no tutorial.
    Restart();
    EXPECT_TRUE(GameData::IsGuideDone);
    EXPECT_FALSE(GuideMod::Ins());
}

TEST_F(Guide, TheFirstStepsPanelWalksToTheFirstAnimalsBoardAndClosesOnAPressAfterItsTips) {
    // The animal is set by name, so the gift video keeps its default.
    Start start{std::nullopt, "0", true};
    start.animal = true;
    Play(start);
    std::vector<std::string> boards;
    // The hook stands in for the close-up board and only records the call. It holds a reference to
    // the local vector, so it is taken out again at the end of the test.
    UI::InteractiveBoard::ShowForTests = [&](const UI::OwnAnimalPtr&) { boards.push_back("board"); };
    UI::TutorialPanel::Show();
    Frames(2);
    UI::TutorialPanel* panel = UI::TutorialPanel::Ins();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->finger->activeSelf());
    // The finger is hidden at first and gets 0.6 seconds to appear. From there the stages go in
    // order, each tap on its trigger leading to the next one.
    Seconds(0.6);
    EXPECT_EQ(panel->stage(), UI::TutorialPanel::Stage::PointTab);
    ASSERT_TRUE(engine::UIScript::Tap("TutorialPanel/Finger/Trigger").clicked);
    EXPECT_EQ(panel->stage(), UI::TutorialPanel::Stage::PointProduce);
    EXPECT_TRUE(UI::TabContent::Ins()->isOpen());
    ASSERT_TRUE(engine::UIScript::Tap("TutorialPanel/Finger/Trigger").clicked);
    EXPECT_EQ(panel->stage(), UI::TutorialPanel::Stage::OpenBoard);
    EXPECT_EQ(boards.size(), 1u) << "the first animal's close-up board";
    Seconds(1.1);
    EXPECT_EQ(panel->stage(), UI::TutorialPanel::Stage::Tips);
    EXPECT_TRUE(panel->step_2_tip_up->activeSelf());
    EXPECT_FALSE(panel->step_2_tip_down->activeSelf());
    Seconds(3);
    EXPECT_TRUE(panel->step_2_tip_down->activeSelf());
    // A press within the 7 s does not close it.
    engine::Input::InjectMouseButton(0, true, {10, 10});
    Frames(1);
    engine::Input::InjectMouseButton(0, false, {10, 10});
    Frames(1);
    EXPECT_TRUE(UI::TutorialPanel::Ins());
    // Together with the 3 seconds above this makes 7.1 since the tips were seen, just past the 7
    // during which a press is ignored. The press that follows has to close the panel.
    Seconds(4.1);
    EXPECT_EQ(panel->stage(), UI::TutorialPanel::Stage::Last);
    engine::Input::InjectMouseButton(0, true, {10, 10});
    Frames(1);
    engine::Input::InjectMouseButton(0, false, {10, 10});
    Frames(2);
    EXPECT_FALSE(UI::TutorialPanel::Ins());
    UI::InteractiveBoard::ShowForTests = nullptr;
}

TEST_F(Guide, TheTechnologyDialogOpensAndClosesTheProductionSteps) {
    Play({26, "0", true});
    ASSERT_EQ(Step(), 26);
    // Called directly on the board to report the dialog as shown, which ends step 26. The dialog's
    // own close button then ends step 27.
    UI::MainBoard::Ins()->OnTechnologyDialogShow();
    Seconds(1);
    EXPECT_EQ(Step(), 27);
    EXPECT_TRUE(Shown(OverlayName(27)));
    const auto tap = engine::UIScript::Tap("TechnologyDialog/CloseBtn");
    ASSERT_TRUE(tap.clicked) << tap.reason;
    Seconds(1);
    EXPECT_EQ(Step(), 28);
    EXPECT_TRUE(Shown(OverlayName(28)));
}

TEST_F(Guide, TheLoveStepPointsAtTheFirstAnimalPlacedAndHoldsItStill) {
    Start start{19, "0", true};
    start.animal = true;
    Play(start);
    ASSERT_EQ(Step(), 19);
    UI::AnimalAI* animal = GuideMod::GuideAnimal.get();
    ASSERT_TRUE(animal) << "the first animal placed in the tutorial";
    Seconds(1.5);
    // Taken after the pointer has settled. The exact comparison 3 seconds later fails on the
    // smallest step the animal takes.
    const engine::Vector3 at = animal->transform()->position();
    EXPECT_TRUE(Shown("19AnimalLove/Pointer"));
    Seconds(3);
    EXPECT_EQ(animal->transform()->position(), at) << "it stands under the pointer";
    // A heart ends the step and sends it walking again.
    Mod().HideGuide(GuideStep::AnimalLove, 0.2f);
    Seconds(0.5);
    EXPECT_EQ(Step(), 20);
    // GuideAnimal is static, so it is cleared here to keep this run's animal out of the next test.
    GuideMod::GuideAnimal = nullptr;
}

TEST_F(Guide, TheLoveStepWithoutAnAnimalIsLoggedAndAHeartStillEndsIt) {
    GuideMod::GuideAnimal = nullptr;
    // The capture starts before the boot, because the error is logged while the game comes up at
    // step 19. It must appear once and not be repeated as time goes on.
    engine::LogCapture log;
    Play({19, "0", true});
    Seconds(1.5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no guide animal"), 1u);
    EXPECT_TRUE(Shown("19AnimalLove/Pointer"));
    // Ends the step the way a heart does, which has to work without an animal too, or the tutorial
    // would be stuck at step 19.
    Mod().HideGuide(GuideStep::AnimalLove, 0.2f);
    Seconds(0.5);
    EXPECT_EQ(Step(), 20);
    EXPECT_TRUE(Shown(OverlayName(20)));
}

TEST_F(Guide, EndingAStepClosesItsOwnOverlayAndLeavesADialogAboveIt) {
    Play({9, "0", true});
    UI::AchievementDialog::Show();
    Frames(2);
    ASSERT_TRUE(Shown("AchievementDialog"));
    // The overlay is no longer the topmost group, so closing whatever is on top would take the
    // achievement dialog instead. Overlay 10 still opens after the 0.2 seconds.
    Mod().HideGuide(GuideStep::BuyAnimalTip1, 0.2f);
    Frames(2);
    EXPECT_FALSE(Shown(OverlayName(9)));
    EXPECT_TRUE(Shown("AchievementDialog")) << "the dialog above the overlay stays open";
    Seconds(0.5);
    EXPECT_TRUE(Shown(OverlayName(10)));
}

}  // namespace
