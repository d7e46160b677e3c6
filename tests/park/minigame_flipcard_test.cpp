// The pairs game on a booted park: the clock (still before the first card and under the rules tip),
// the tip on the first game only, two faces turning back, the eighth pair's win and the prize stage
// (a draw a tap, the video for one more, two at most, a doubled and a late video answer), the
// time-out (also while the last pair turns) with its screen closing both, and what a close tells
// the park.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIScript.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "minigames/flipcard/Card.h"
#include "minigames/flipcard/CardsController.h"
#include "minigames/flipcard/FanPaiGameDialog.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/camera/CameraController.h"

using engine::UIScript;
using UI::CardsController;
using UI::FanPaiGameDialog;
using UI::Gamestate;

namespace {

// Plays the pairs game through its dialog, both by taps on node paths and by direct calls to the
// handlers. SetUp boots a saved park and Open shows the dialog, waits, and keeps borrowed pointers
// to it and its board, which the tests read, so Open has to come first. Pairs groups the sixteen
// cards by face and MatchPairs taps the pairs still on the board, face by face. Time moves by
// Seconds, so each wait decides which turn, video or clock step has ended before a check.
class MinigameFlipCards : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        testing_support::SavedGame(dataDir()).GuideDone().LandEvolve(0, 3).Commit();
        BootToBoard();
    }
    static bool Shown(std::string_view path) {
        engine::GameObject* node = UIScript::FindNode(path);
        // A missing node and one under a switched-off parent both count as not shown, so a false
        // result does not tell whether the node is gone or just hidden.
        return node && node->activeInHierarchy();
    }
    // Opens the game and waits out the deal; the first game's tip is closed unless `keepTip`.
    FanPaiGameDialog* Open(bool keepTip = false) {
        FanPaiGameDialog::Show();
        Seconds(1);
        engine::GameObject* node = UIScript::FindNode("FanPaiGameDialog");
        dialog_ = node ? node->GetComponent<FanPaiGameDialog>() : nullptr;
        // Looked up anew on each call, so a test that closes the game and opens it again does not
        // keep pointers to the earlier dialog.
        board_ = dialog_ ? dialog_->board.get() : nullptr;
        if (dialog_ && !keepTip && Shown("FanPaiGameDialog/Tip")) {
            dialog_->OnButtonTipClick();
            Seconds(0.5);
        }
        return dialog_;
    }
    static std::string CardPath(int i) { return "FanPaiGameDialog/Board/Card" + std::to_string(i); }
    UI::Card* CardAt(int i) { return UIScript::FindNode(CardPath(i))->GetComponent<UI::Card>(); }
    bool Tap(int i) { return UIScript::Tap(CardPath(i)).clicked; }
    // The cards of each face.
    std::map<int, std::vector<int>> Pairs() {
        std::map<int, std::vector<int>> pairs;
        // Reads all sixteen cards, matched ones too, so a card that has left the board must still
        // be found by its path.
        for (int i = 0; i < 16; ++i) pairs[CardAt(i)->id].push_back(i);
        return pairs;
    }
    // Faces come in ascending id order, and a pair already gone is skipped without being counted.
    // With a full board and a count of 7, the eighth face meets 7 == 7 and stops the loop, so the
    // pair with the highest id is left. An ASSERT failing here leaves only this helper, not the
    // test that called it.
    void MatchPairs(int count) {
        int done = 0;
        for (const auto& [face, cards] : Pairs()) {
            if (!Shown(CardPath(cards[0]))) continue;  // matched already
            if (done++ == count) break;
            ASSERT_TRUE(Tap(cards[0]));
            ASSERT_TRUE(Tap(cards[1]));
            // Gives the pair time to turn and be settled before the next one is tapped.
            Seconds(0.5);
        }
    }
    FanPaiGameDialog* dialog_ = nullptr;
    CardsController* board_ = nullptr;
};

TEST_F(MinigameFlipCards, TheClockWaitsForTheFirstCardAndStandsUnderTheTip) {
    ASSERT_TRUE(Open(true));
    EXPECT_TRUE(Shown("FanPaiGameDialog/Tip")) << "the first game opens its rules by itself";
    EXPECT_FALSE(UI::DataStorage::Ins()->FirstFanpai);
    EXPECT_EQ(board_->main.size(), 8u);
    Seconds(3);
    // Three seconds have passed and the full 30 are still there.
    EXPECT_FLOAT_EQ(dialog_->time, 30);
    EXPECT_EQ(dialog_->gamestate, Gamestate::Pause);
    // A card turned under the tip: playing, but the clock still stands.
    board_->CardOpen(UIScript::FindNode(CardPath(0))->transform(), CardAt(0)->id);
    EXPECT_EQ(dialog_->gamestate, Gamestate::Gaming);
    Seconds(2);
    EXPECT_FLOAT_EQ(dialog_->time, 30);
    dialog_->OnButtonTipClick();
    Seconds(2.4);
    // Of the 2.4 s, about 0.4 s goes by before the clock moves again after the tip is closed, so
    // about 2 s come off the 30.
    EXPECT_NEAR(dialog_->time, 28, 0.1);

    UIScript::Tap("FanPaiGameDialog/BackBtn");
    Seconds(1);
    // The tip is kept here, so its absence comes from the game and not from Open closing it.
    ASSERT_TRUE(Open(true));
    EXPECT_FALSE(Shown("FanPaiGameDialog/Tip")) << "later games start without it";
}

TEST_F(MinigameFlipCards, TwoFacesTurnBackAndEightPairsWin) {
    ASSERT_TRUE(Open());
    auto pairs = Pairs();
    ASSERT_EQ(pairs.size(), 8u);
    const int a = pairs.begin()->second[0];
    // The first card of the second face, so a and b can never match.
    const int b = std::next(pairs.begin())->second[0];
    ASSERT_TRUE(Tap(a));
    ASSERT_TRUE(Tap(b));
    Seconds(0.5);
    EXPECT_FALSE(CardAt(a)->isopen);
    EXPECT_FALSE(CardAt(b)->isopen);
    EXPECT_TRUE(Tap(a)) << "both can be tapped again";
    Seconds(0.5);
    ASSERT_TRUE(Tap(pairs.begin()->second[1]));
    Seconds(1);
    // 16 cards less the one matched pair.
    EXPECT_EQ(board_->cardleave, 14);
    EXPECT_FALSE(Shown(CardPath(a))) << "a matched pair leaves the board";

    // One pair is gone already and is skipped, so these seven are the rest of the board.
    MatchPairs(7);
    EXPECT_EQ(board_->gameState, 1);
    EXPECT_EQ(dialog_->gamestate, Gamestate::Win);
    // The highest face id is the one MatchPairs reaches last, so this card belongs to the winning
    // pair.
    const int last = std::prev(pairs.end())->second[1];
    EXPECT_TRUE(Shown(CardPath(last))) << "the eighth pair stays";
    const float time = dialog_->time;
    Seconds(5);
    EXPECT_FLOAT_EQ(dialog_->time, time) << "the clock stopped";
    EXPECT_TRUE(Shown("FanPaiGameDialog/WinTitle"));
    // The prize stage deals cards 0 to 3 face down; card 4 is the first one beyond them.
    EXPECT_FALSE(Shown(CardPath(4)));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(CardAt(i)->isopen);
}

TEST_F(MinigameFlipCards, ThePrizeStagePaysTwiceAtMost) {
    ASSERT_TRUE(Open());
    MatchPairs(8);
    // gameState is 1 from the moment of the win, so it cannot show that the prize cards are ready;
    // this wait covers the change of stage.
    Seconds(5);
    ASSERT_EQ(board_->gameState, 1);
    ASSERT_TRUE(Tap(0));
    Seconds(1);
    EXPECT_EQ(board_->gameState, 3);
    EXPECT_TRUE(Shown("FanPaiGameDialog/GetDialog"));
    EXPECT_TRUE(Shown("FanPaiGameDialog/GetDialog/ADButton"));
    // Called directly for its return value, since a tap can report a click even when the board
    // ignores it.
    EXPECT_FALSE(CardAt(1)->cardsController->CardOpen(UIScript::FindNode(CardPath(1))->transform(), 0))
        << "further cards wait for the video";

    dialog_->ADReWwardAgain();
    EXPECT_FALSE(Shown("FanPaiGameDialog/GetDialog/ADButton")) << "off while its video runs";
    // A second request while the first video runs; the 4 s after it leave time for an answer.
    dialog_->ADReWwardAgain();
    Seconds(4);
    EXPECT_EQ(board_->gameState, 1);
    EXPECT_FALSE(Shown("FanPaiGameDialog/GetDialog"));
    ASSERT_TRUE(Tap(1));
    Seconds(1);
    EXPECT_EQ(board_->gameState, 3);
    EXPECT_EQ(board_->rewardIndex, 2);
    EXPECT_FALSE(Shown("FanPaiGameDialog/GetDialog/ADButton")) << "no video after the second prize";
    // The button is hidden by now, so the handler is called directly to show that it refuses by
    // itself.
    dialog_->ADReWwardAgain();
    Seconds(4);
    EXPECT_EQ(board_->gameState, 3) << "nothing reopens the board";
    // Read before the close, so the comparison below does not need the board after its dialog has
    // gone.
    const int items = board_->prize.tujiancount;

    // The close tells the park what flew and lets the flip-card countdown run.
    std::vector<int> seen;
    // Collects every call instead of the last one, so an event raised twice would show up as two
    // entries.
    GameClient::EventListener scale([&](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& args) {
        seen.push_back(std::any_cast<int>((*args)[0]));
    });
    UI::EventManage::LittleGameTimeScale.Register(scale);
    // Starts at -1 to tell an event that never came from one that reported 0.
    int flown = -1;
    GameClient::EventListener flight([&](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& args) {
        flown = std::any_cast<int32_t>((*args)[0]);
    });
    UI::EventManage::LittleGame2Tujian.Register(flight);
    ::CameraController::Ins()->SetEnabled(false);
    UIScript::Tap("FanPaiGameDialog/BackBtn");
    Seconds(1);
    // Both listeners capture locals by reference and must be removed before the test returns; no
    // ASSERT stands between registering and removing, as it would return early.
    UI::EventManage::LittleGameTimeScale.Remove(scale);
    UI::EventManage::LittleGame2Tujian.Remove(flight);
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_EQ(flown, items);
    // The camera was switched off by hand just before the close, so this shows the close itself
    // switches it on.
    EXPECT_TRUE(::CameraController::Ins()->enabled());
    EXPECT_FALSE(Shown("FanPaiGameDialog"));
}

TEST_F(MinigameFlipCards, AVideoAnsweredAfterTheCloseGrantsNothing) {
    ASSERT_TRUE(Open());
    MatchPairs(8);
    Seconds(5);
    ASSERT_TRUE(Tap(0));
    Seconds(1);
    dialog_->ADReWwardAgain();
    Seconds(0.5);
    // Closes half a second into the video, then waits past its answer. dialog_ is not touched from
    // here on.
    UIScript::Tap("FanPaiGameDialog/BackBtn");
    Seconds(4);
    EXPECT_FALSE(Shown("FanPaiGameDialog"));
    EXPECT_TRUE(Shown("MainBoard"));
}

TEST_F(MinigameFlipCards, ATimeOutWinsOverThePairStillTurning) {
    ASSERT_TRUE(Open());
    // Taken while the board is full; its last entry is the pair that MatchPairs(7) leaves.
    auto pairs = Pairs();
    MatchPairs(7);
    const std::vector<int> last = std::prev(pairs.end())->second;
    ASSERT_TRUE(Tap(last[0]));
    Seconds(0.5);
    // Runs the clock down to about 0.1 s, whatever the seven pairs took.
    Seconds(dialog_->time - 0.1);
    ASSERT_TRUE(Tap(last[1]));  // its turn ends after the clock
    Seconds(1);
    EXPECT_EQ(dialog_->gamestate, Gamestate::TimeOut);
    EXPECT_EQ(board_->gameState, 2);
    // Seven matched pairs took 14 of the 16 cards.
    EXPECT_EQ(board_->cardleave, 2) << "no match and no win after the time-out";
    EXPECT_TRUE(Shown("FanPaiFailDialog"));
    EXPECT_FALSE(board_->CardOpen(UIScript::FindNode(CardPath(last[0]))->transform(), last[0])) << "taps do nothing";

    ::CameraController::Ins()->SetEnabled(false);
    // Two taps with no time run between them; their results are not checked, as only what remains
    // open afterwards matters.
    UIScript::Tap("FanPaiFailDialog/OkBtn");
    UIScript::Tap("FanPaiFailDialog/OkBtn");
    Seconds(1);
    EXPECT_FALSE(Shown("FanPaiFailDialog"));
    EXPECT_FALSE(Shown("FanPaiGameDialog"));
    EXPECT_TRUE(Shown("MainBoard")) << "the second tap closes nothing more";
    EXPECT_TRUE(::CameraController::Ins()->enabled());
}

}  // namespace
