// The insect game on a booted park: the quiet first second, a stir's 0.7 s window with one catch,
// a miss that still sweeps the net, the clock under the rules tip, the tenth catch winning before its
// star lands, the 17 s time-out, and the jars (two prizes at most, a doubled and a late video).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIScript.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "minigames/insects/BuChongGameDialog.h"
#include "minigames/insects/GrassAction.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/camera/CameraController.h"

using engine::UIScript;
using UI::BuChongGameDialog;
using UI::Gamestate;
using UI::GrassAction;

namespace {

// Plays the insect game by watching its grass tiles and tapping them in time. Open shows the
// dialog and keeps a borrowed pointer that the other helpers and the tests rely on, so it comes
// first. Stirring polls the tiles for one that can be caught, and CatchNext runs the game until it
// finds one and taps it inside its window. The tests then read the catch count, clock, state and
// jar count straight from the dialog, and call its handlers directly where a tap could not reach
// them.
class MinigameInsects : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        testing_support::SavedGame(dataDir()).GuideDone().LandEvolve(0, 3).LandEvolve(1, 3).Commit();
        BootToBoard();
    }
    static bool Shown(std::string_view path) {
        engine::GameObject* node = UIScript::FindNode(path);
        return node && node->activeInHierarchy();
    }
    BuChongGameDialog* Open(bool keepTip = false) {
        BuChongGameDialog::Show();
        // Two frames only: this clock starts at once, and a longer wait would eat into the quiet
        // first second that is measured below.
        Frames(2);
        engine::GameObject* node = UIScript::FindNode("BuChongGameDialog");
        dialog_ = node ? node->GetComponent<BuChongGameDialog>() : nullptr;
        if (dialog_ && !keepTip && Shown("BuChongGameDialog/Tip")) dialog_->OnButtonTipClick();
        return dialog_;
    }
    // The tile that holds an insect now, or -1.
    int Stirring() const {
        engine::Transform* tiles = dialog_->PGrass.get();
        // Returns the first such tile by child order, which TapTile then uses as the number in the
        // GrassN name, so the two must agree.
        for (size_t i = 0; i < tiles->childCount(); ++i)
            if (tiles->GetChild(i)->gameObject()->GetComponent<GrassAction>()->canClick) return static_cast<int>(i);
        return -1;
    }
    static bool TapTile(int i) { return UIScript::Tap("BuChongGameDialog/PGrass/Grass" + std::to_string(i)).clicked; }
    // Waits for the next stir and taps it `after` seconds into its window.
    bool CatchNext(double after = 0.2) {
        if (!RunUntil([this] { return Stirring() >= 0; }, 2)) return false;
        // Kept before the wait, since the tap must go to this tile even if the stir ends
        // meanwhile. The result only says that the tile took the click; whether an insect was
        // caught shows in num.
        const int tile = Stirring();
        Seconds(after);
        return TapTile(tile);
    }
    BuChongGameDialog* dialog_ = nullptr;
};

TEST_F(MinigameInsects, AStirHoldsItsInsectForItsWindowOnly) {
    ASSERT_TRUE(Open());
    EXPECT_FALSE(::CameraController::Ins()->enabled()) << "the park's camera rests while the game is up";
    // Just short of the first second; the 0.3 s allowed next puts the first stir at about 0.9 to
    // 1.2 s.
    Seconds(0.9);
    EXPECT_EQ(Stirring(), -1) << "the first second is quiet";
    ASSERT_TRUE(RunUntil([this] { return Stirring() >= 0; }, 0.3));
    const int tile = Stirring();
    EXPECT_TRUE(Shown("BuChongGameDialog/Wave"));
    // Still inside the 0.7 s window, so the tap below is a catch.
    Seconds(0.5);
    EXPECT_NE(UIScript::FindNode("BuChongGameDialog/PGrass/Grass" + std::to_string(tile) + "/Main")
                  ->GetComponent<engine::Image>()->material(), "");
    ASSERT_TRUE(TapTile(tile));
    EXPECT_EQ(dialog_->num, 1);
    // The tile still takes the click, so only num shows that the insect was already caught.
    ASSERT_TRUE(TapTile(tile));
    EXPECT_EQ(dialog_->num, 1) << "one catch a stir";

    // Tapped after its 0.7 s: a miss, though the net sweeps.
    ASSERT_TRUE(RunUntil([this] { return Stirring() >= 0; }, 2));
    const int late = Stirring();
    // Just past the 0.7 s window, counted from the frame in which the stir was seen.
    Seconds(0.75);
    ASSERT_TRUE(TapTile(late));
    EXPECT_EQ(dialog_->num, 1);
    EXPECT_NE(UIScript::FindNode("BuChongGameDialog/PGrass/Grass" + std::to_string(late) + "/Net"), nullptr)
        << "the net swept over it";
}

TEST_F(MinigameInsects, TheClockStandsUnderTheTipAndRunsOutAt17) {
    ASSERT_TRUE(Open(true));
    ASSERT_TRUE(Shown("BuChongGameDialog/Tip")) << "the first game opens its rules";
    EXPECT_EQ(dialog_->GameState(), Gamestate::Gaming) << "unlike the pairs, the clock starts at once";
    const float opened = dialog_->time;  // the clock's first step comes before the tip opens
    // The margin leaves room for the short step the clock takes before the tip stops it.
    EXPECT_NEAR(opened, 17, 0.05);
    Seconds(3);
    EXPECT_FLOAT_EQ(dialog_->time, opened);
    dialog_->OnButtonTipClick();
    Seconds(10);
    // About 0.4 s of the ten passes before the clock moves again, so 9.6 s come off: 17 - 9.6 =
    // 7.4.
    EXPECT_NEAR(dialog_->time, 7.4, 0.1);
    EXPECT_FALSE(Shown("FanPaiFailDialog"));
    // More than the 7.4 s left, so the clock runs out within this wait.
    Seconds(8);
    EXPECT_EQ(dialog_->GameState(), Gamestate::TimeOut);
    ASSERT_TRUE(Shown("FanPaiFailDialog"));
    EXPECT_EQ(Stirring(), -1);
    UIScript::Tap("FanPaiFailDialog/OkBtn");
    Seconds(1);
    EXPECT_FALSE(Shown("BuChongGameDialog"));
    EXPECT_TRUE(Shown("MainBoard"));
    EXPECT_TRUE(::CameraController::Ins()->enabled());
}

TEST_F(MinigameInsects, TenCatchesWinTheJarsAndTwoPrizesAtMost) {
    ASSERT_TRUE(Open());
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(CatchNext()) << "catch " << i + 1;
    // The tenth catch stands apart so that the state is read right after its tap, with no frame
    // run in between.
    ASSERT_TRUE(CatchNext());
    EXPECT_EQ(dialog_->num, 10);
    EXPECT_EQ(dialog_->GameState(), Gamestate::Win) << "at once, while the tenth star still flies";
    // Kept to show, once the jars can be opened, that the clock has not moved since the win.
    const float left = dialog_->time;
    EXPECT_FALSE(dialog_->canclick);
    // canclick turns true when the jars accept a tap; the wait ends there instead of after a fixed
    // time.
    ASSERT_TRUE(RunUntil([this] { return dialog_->canclick; }, 12));
    EXPECT_FLOAT_EQ(dialog_->time, left);
    EXPECT_TRUE(Shown("BuChongGameDialog/WinTitle"));

    ASSERT_TRUE(UIScript::Tap("BuChongGameDialog/PGlass/Glass0").clicked);
    EXPECT_EQ(dialog_->index, 1);
    EXPECT_TRUE(Shown("BuChongGameDialog/GetDialog/ADButton"));
    // The click result is left unchecked, because what counts is that index does not move.
    UIScript::Tap("BuChongGameDialog/PGlass/Glass2");
    EXPECT_EQ(dialog_->index, 1) << "further jars wait for the video";

    dialog_->ADReWwardAgain();
    // A doubled request, which must still lead to just one more jar.
    dialog_->ADReWwardAgain();
    Seconds(4);
    EXPECT_TRUE(dialog_->canclick);
    EXPECT_FALSE(Shown("BuChongGameDialog/GetDialog"));
    // Calls the reward directly instead of tapping a jar, so the test clears canclick itself on
    // the next line. With it false, a refused video request can be seen below: canclick would turn
    // true again if the request were granted.
    dialog_->GerReward(1);
    dialog_->canclick = false;
    EXPECT_EQ(dialog_->index, 2);
    EXPECT_FALSE(Shown("BuChongGameDialog/GetDialog/ADButton")) << "no video after the second prize";
    dialog_->ADReWwardAgain();
    Seconds(4);
    EXPECT_FALSE(dialog_->canclick);
    dialog_->GerReward(2);
    EXPECT_EQ(dialog_->index, 2) << "a third jar pays nothing";

    std::vector<int> seen;
    GameClient::EventListener scale([&](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& args) {
        // The event carries one value for each game: the pairs test reads the first, this one the
        // second.
        seen.push_back(std::any_cast<int>((*args)[1]));
    });
    UI::EventManage::LittleGameTimeScale.Register(scale);
    UIScript::Tap("BuChongGameDialog/BackBtn");
    Seconds(1);
    UI::EventManage::LittleGameTimeScale.Remove(scale);
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_FALSE(UI::DataStorage::Ins()->showgame2);
}

TEST_F(MinigameInsects, AVideoAnsweredAfterTheCloseOpensNoJar) {
    ASSERT_TRUE(Open());
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(CatchNext());
    // The jars must be open to taps before one is chosen, or the tap below would draw nothing and
    // no video would be on offer.
    ASSERT_TRUE(RunUntil([this] { return dialog_->canclick; }, 12));
    UIScript::Tap("BuChongGameDialog/PGlass/Glass4");
    dialog_->ADReWwardAgain();
    Seconds(0.5);
    // The close comes while the video is still running; the 4 s that follow let its answer arrive
    // with the dialog gone.
    UIScript::Tap("BuChongGameDialog/BackBtn");
    Seconds(4);
    EXPECT_FALSE(Shown("BuChongGameDialog"));
}

}  // namespace
