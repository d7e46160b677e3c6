// The lucky reels on a booted game: the symbol draw and the scoring, the table's checks, the day's
// plays with their cool-down (saved, reopened, a clock set back, a new day), the free first play and
// the video of later ones, a double tap and a late video answer, closing mid-spin, and the back
// button closing the group beneath.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/modules/ModManager.h"
#include "foundation/tools/Tools.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/GameData.h"
#include "game/data/TimeUtil.h"
#include "game/data/Utils.h"
#include "minigames/lucky/ImageUVMoveII.h"
#include "minigames/lucky/LuckyGameInACDialog.h"
#include "minigames/lucky/LuckyGameMod.h"
#include "support/GameTest.h"

using engine::UIScript;
using UI::ItemType;
using UI::LuckyGameConfig;
using UI::LuckyGameInACDialog;
using UI::LuckyGameMod;
using Plume::Localization::LocalizedUtil;

namespace {

// The optional values are the rewards for one, two and three equal reels. Position is the symbol's
// slot on the strip, from 0 to 4.
LuckyGameConfig Row(ItemType type, float prob, int position, float one = 1, float two = 2, float three = 3) {
    LuckyGameConfig row;
    row.ItemType = type;
    row.Prob = prob;
    row.Position = position;
    row.SingleValue = one;
    row.DoubleValue = two;
    row.TripleValue = three;
    return row;
}

class LuckyGame : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        BootToBoard();
        // Past the game clock's first day check, which starts a first game's day.
        Seconds(6);
    }
    static LuckyGameMod& Mod() { return *LuckyGameMod::Ins(); }
    static UI::GameData& Data() { return *UI::GameData::Ins(); }
    // Two frames pass before the dialog is looked up. The result is null when the node is missing
    // or hidden, so a caller that needs the dialog must check it first.
    static LuckyGameInACDialog* Open() {
        LuckyGameInACDialog::Show();
        Frames(2);
        engine::GameObject* node = UIScript::FindNode("LuckyGameInACDialog");
        return node && node->activeInHierarchy() ? node->GetComponent<LuckyGameInACDialog>() : nullptr;
    }
    static bool Shown(std::string_view path) {
        engine::GameObject* node = UIScript::FindNode(path);
        return node && node->activeInHierarchy();
    }
    // Returns a marker for a missing node or text component, so a wrong path does not look like an
    // empty label.
    static std::string TextOf(std::string_view path) {
        engine::GameObject* node = UIScript::FindNode(path);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    static std::string Tip() {
        UI::CommonTip* tip = UI::CommonTip::Ins();
        return tip && tip->content ? tip->content->text() : std::string();
    }
    // Every reel lands on one diamond symbol: three of a kind of 30 diamonds.
    static void OnlyDiamonds() { Mod().LuckyGameConfigs = {Row(ItemType::Diamond, 1, 3, 2, 5, 30)}; }
    static void Start() { ASSERT_TRUE(UIScript::Tap("LuckyGameInACDialog/BtnStart").clicked); }
    // The clock is moved by the whole wait in milliseconds, then a little over a second of frames
    // runs, so that the dialog's countdown, which steps once a second, notices the end.
    static void PastCoolDown() {
        engine::Clock::Advance(static_cast<int64_t>(LuckyGameMod::CoolDown()) * 1000);
        Seconds(1.1);
    }
};

TEST_F(LuckyGame, DrawsWalkTheWeightsInTableOrder) {
    Mod().LuckyGameConfigs = {Row(ItemType::Coin, 0.5f, 0), Row(ItemType::Love, 0.3f, 1), Row(ItemType::Diamond, 0.2f, 4)};
    // A draw goes down the rows, taking off each weight that it exceeds. The offset is 0.4 less
    // 0.2 for each slot, so slot 1 gives 0.2 and slot 4 gives -0.4.
    struct Case {
        const char* name;
        float r;
        ItemType type;
        float offset;
    } cases[] = {
        {"at most the first weight takes the first row", 0.5f, ItemType::Coin, 0.4f},
        {"0.8 - 0.5 is at most 0.3: the second row", 0.8f, ItemType::Love, 0.2f},
        {"the last row's slot 4", 0.95f, ItemType::Diamond, -0.4f},
        {"0 takes the first row", 0.0f, ItemType::Coin, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start value is a type that no row here has, so a draw that failed to set it would be
        // noticed.
        ItemType type = ItemType::ADTicket;
        EXPECT_FLOAT_EQ(Mod().CalculateV(c.r, type), c.offset);
        EXPECT_EQ(type, c.type);
    }
    // Weights adding up to less than 1: a draw above their sum falls to the first row.
    Mod().LuckyGameConfigs = {Row(ItemType::Love, 0.2f, 1), Row(ItemType::Diamond, 0.2f, 2)};
    ItemType type = ItemType::ADTicket;
    EXPECT_FLOAT_EQ(Mod().CalculateV(0.9f, type), 0.2f);
    EXPECT_EQ(type, ItemType::Love);
}

TEST_F(LuckyGame, ScoringByTheReelsOrder) {
    const ItemType A = ItemType::Coin, B = ItemType::Love, C = ItemType::Diamond;
    // The level is the number of equal reels. A pair counts wherever it stands, also split around
    // the middle reel, and with no pair the first reel decides alone.
    struct Case {
        const char* name;
        ItemType t1, t2, t3, type;
        int level;
    } cases[] = {
        {"three of a kind", B, B, B, B, 3},
        {"(A, B, A): a pair of A", A, B, A, A, 2},
        {"(A, A, B): a pair of A", A, A, B, A, 2},
        {"(B, A, A): a pair of A", B, A, A, A, 2},
        {"three different: the first reel's single", C, A, B, C, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemType type;
        int level = 0;
        LuckyGameInACDialog::Score(c.t1, c.t2, c.t3, type, level);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(level, c.level);
    }
    // The reward takes the value of the level; a type without a row grants nothing.
    Mod().LuckyGameConfigs = {Row(ItemType::Diamond, 1, 0, 2, 5, 30)};
    // GetReward pays out as well as returning the amount, so each call adds to the purse: 2 + 5 +
    // 30 makes 37. The type without a row returns 0 and adds nothing.
    const int diamonds = Data().TotalDiamond();
    EXPECT_EQ(Mod().GetReward(ItemType::Diamond, 1), UI::BigInteger(2));
    EXPECT_EQ(Mod().GetReward(ItemType::Diamond, 2), UI::BigInteger(5));
    EXPECT_EQ(Mod().GetReward(ItemType::Diamond, 3), UI::BigInteger(30));
    EXPECT_EQ(Mod().GetReward(ItemType::GoldenKey, 3), UI::BigInteger(0));
    EXPECT_EQ(Data().TotalDiamond(), diamonds + 37);
}

TEST_F(LuckyGame, TheShippedTableAndRowsThatBreakTheReel) {
    ASSERT_EQ(Mod().LuckyGameConfigs.size(), 5u) << "five symbols, one a slot";
    const auto root = dataDir() / "resources";
    std::filesystem::copy(PARK_SOURCE_DIR "/resources", root, std::filesystem::copy_options::recursive);
    // The rows are checked in order against those already kept. A row left out uses up neither its
    // weight nor its slot: type 3 fails with 0.8, as 0.3 + 0.8 is over 1, and is then taken with
    // 0.2 in the same slot.
    auto row = [](int type, double prob, int position) {
        return "{\"Type\":" + std::to_string(type) + ",\"Probability\":" + std::to_string(prob) +
               ",\"Value1\":1,\"Value2\":2,\"Value3\":3,\"CalculateWay\":0,\"Position\":" + std::to_string(position) + "}";
    };
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Init reads it.
    std::ofstream(root / "LuckyGameData.json")
        << "[" << row(0, 0.3, 0) << "," << row(0, 0.1, 1) << "," << row(6, 0.1, 1) << "," << row(3, 0.8, 2) << ","
        << row(3, 0.2, 2) << "," << row(1, 0.1, 0) << "," << row(7, 0.1, 7) << "," << row(2, 0.1, 1) << ","
        << row(8, 0.1, 3) << "," << row(4, 0.05, 4) << "," << row(5, 0.05, 4) << "]";
    Set("resources-dir", root.string());
    // Loaded resources have to be dropped after the folder is changed, or Init could be given the
    // shipped table again.
    engine::Resources::UnloadAll();
    Mod().Init();
    std::vector<int> kept;
    for (const LuckyGameConfig& c : Mod().LuckyGameConfigs) kept.push_back(static_cast<int>(c.ItemType));
    // Left out: a second Coin, Chip, weights past 1, a second slot 0, slot 7, a sixth row.
    EXPECT_EQ(kept, (std::vector<int>{0, 3, 2, 8, 4}));
}

TEST_F(LuckyGame, TheFirstPlayIsFreeAndThreeOfAKindPaysAfterASecond) {
    OnlyDiamonds();
    LuckyGameInACDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf("LuckyGameInACDialog/DailyTimes"),
              Plume::Localization::StringFormat::Format(LocalizedUtil::T("LUCKYGAMEINACDIALOG_INIT"), {6, 6}));
    EXPECT_FALSE(Shown("LuckyGameInACDialog/BtnStart/Ad")) << "the day's first play needs no video";
    const int diamonds = Data().TotalDiamond();
    Start();
    // The play is counted when the reels start, not when they stop, so the button already shows
    // the video mark and the full wait while they spin.
    EXPECT_EQ(Mod().gameIndex, 1);
    EXPECT_TRUE(Shown("LuckyGameInACDialog/BtnStart/Ad")) << "the next play needs a video";
    EXPECT_EQ(TextOf("LuckyGameInACDialog/BtnStart/BtnText"), ::Tools::TimeFormat(LuckyGameMod::CoolDown()));
    Seconds(3.45);
    EXPECT_EQ(Data().TotalDiamond(), diamonds + 30) << "paid when the third reel stops";
    auto* reel = UIScript::FindNode("LuckyGameInACDialog/Reels/Reel3")->GetComponent<engine::RawImage>();
    // Slot 3 has the offset 0.4 - 3 × 0.2 = -0.2, added to the 40 whole strips that the reel has
    // run through.
    EXPECT_FLOAT_EQ(reel->uvRect().y, 40 - 0.2f) << "40 strips and slot 3";
    EXPECT_FALSE(Shown("LuckyGameRewardDialog"));
    Seconds(1.1);
    EXPECT_TRUE(Shown("LuckyGameRewardDialog")) << "three of a kind shows its pop-up after 1 s";
    EXPECT_EQ(TextOf("LuckyGameRewardDialog/Amount"), "30");
    UIScript::Tap("LuckyGameRewardDialog/OkBtn");
    Frames(2);
    EXPECT_FALSE(Shown("LuckyGameRewardDialog"));
    // The reward was paid when the reel stopped; confirming the pop-up must not pay it again.
    EXPECT_EQ(Data().TotalDiamond(), diamonds + 30);
}

TEST_F(LuckyGame, ACoolDownRefusesAndCountsDownWhenReopened) {
    OnlyDiamonds();
    Open();
    Start();
    Seconds(5);
    // The reward pop-up has to go first, so that the tap on the back button reaches the dialog.
    ASSERT_TRUE(UIScript::Tap("LuckyGameRewardDialog/OkBtn").clicked);
    Frames(2);
    const auto back = UIScript::Tap("LuckyGameInACDialog/BackBtn");
    EXPECT_TRUE(back.clicked) << back.ToString();
    Frames(2);
    ASSERT_FALSE(Shown("LuckyGameInACDialog"));
    Open();
    // The wait is read from the module after reopening, which shows that it belongs to the module
    // and goes on while the dialog is closed.
    const int64_t left = Mod().GetLeftTime();
    EXPECT_GT(left, 0);
    EXPECT_EQ(TextOf("LuckyGameInACDialog/BtnStart/BtnText"), ::Tools::TimeFormat(left));
    Seconds(1.05);
    EXPECT_EQ(TextOf("LuckyGameInACDialog/BtnStart/BtnText"), ::Tools::TimeFormat(left - 1)) << "one second later";
    const int diamonds = Data().TotalDiamond();
    // During the wait the button can still be tapped, and the refusal is a tip. The play count
    // stays at 1, and the 4 seconds that follow are longer than a spin, so a hidden one would have
    // paid.
    Start();
    EXPECT_EQ(Tip(), LocalizedUtil::T("LUCKYGAMEINACDIALOG_STARTCARDSCROLFREE"));
    EXPECT_EQ(Mod().gameIndex, 1);
    Seconds(4);
    EXPECT_EQ(Data().TotalDiamond(), diamonds);
    // The cool-down over, the countdown turns the button ready again.
    PastCoolDown();
    EXPECT_TRUE(Mod().CanPlay);
    EXPECT_EQ(TextOf("LuckyGameInACDialog/BtnStart/BtnText"), LocalizedUtil::T("LUCKYGAMEINACDIALOG_INIT_1"));
}

TEST_F(LuckyGame, LaterPlaysNeedAVideoOnceEachAndTheSeventhIsRefused) {
    OnlyDiamonds();
    // Sets up the state after the first play with its wait already over, so that the video is the
    // one thing standing before the next spin.
    Mod().gameIndex = 1;
    Mod().timeNext = 0;
    Mod().CanPlay = true;
    Open();
    const int diamonds = Data().TotalDiamond();
    Start();
    EXPECT_TRUE(UI::Utils::VideoPending());
    EXPECT_EQ(Mod().gameIndex, 1) << "nothing counted before the video";
    LuckyGameInACDialog* dialog = UIScript::FindNode("LuckyGameInACDialog")->GetComponent<LuckyGameInACDialog>();
    // The method is called directly and not through the button, so the dialog's own guard has to
    // refuse it. Without the guard, one video could start two spins or count two plays.
    dialog->StartCardScrolFree();  // a second tap while the video runs
    Seconds(3.5);
    EXPECT_EQ(Mod().gameIndex, 2);
    dialog->StartCardScrolFree();  // and one while the reels spin
    Seconds(5);
    EXPECT_EQ(Mod().gameIndex, 2);
    EXPECT_EQ(Data().TotalDiamond(), diamonds + 30) << "one spin paid once";

    UI::ModMenu::Ins()->Back(true);
    // The wait is cleared as well, so the used-up count alone must refuse. The dialog is set up
    // again to show this, and the direct call below checks that the refusal does not rest on the
    // disabled button.
    Mod().gameIndex = LuckyGameMod::PlaysPerDay();
    Mod().timeNext = 0;
    dialog->Init();
    auto* button = UIScript::FindNode("LuckyGameInACDialog/BtnStart")->GetComponent<engine::Button>();
    EXPECT_FALSE(button->IsInteractable()) << "no plays left";
    EXPECT_FALSE(UIScript::Tap("LuckyGameInACDialog/BtnStart").clicked);
    dialog->StartCardScrolFree();
    Seconds(4);
    EXPECT_EQ(Mod().gameIndex, LuckyGameMod::PlaysPerDay());
    EXPECT_EQ(Data().TotalDiamond(), diamonds + 30);
}

// The dialog closes half a second into the video, so the answer comes when no reels are there to
// spin. As a play is counted only when its spin starts, the player keeps it.
TEST_F(LuckyGame, AVideoAnsweredAfterTheDialogClosedStartsNothing) {
    OnlyDiamonds();
    Mod().gameIndex = 1;
    Mod().CanPlay = true;
    Open();
    const int diamonds = Data().TotalDiamond();
    Start();
    Seconds(0.5);
    UIScript::Tap("LuckyGameInACDialog/BackBtn");
    Seconds(4);
    EXPECT_EQ(Mod().gameIndex, 1);
    EXPECT_EQ(Data().TotalDiamond(), diamonds);
}

// The result is drawn at the start and the play is already counted, so closing has to pay it at
// once. The same reward must then not be paid again when the reels would have stopped, and no
// pop-up may appear over the board.
TEST_F(LuckyGame, ClosingMidSpinPaysTheDrawnResultAtTheClose) {
    OnlyDiamonds();
    Open();
    const int diamonds = Data().TotalDiamond();
    Start();
    Seconds(1);
    UIScript::Tap("LuckyGameInACDialog/BackBtn");
    Frames(1);
    EXPECT_EQ(Data().TotalDiamond(), diamonds + 30);
    Seconds(4);
    EXPECT_EQ(Data().TotalDiamond(), diamonds + 30) << "the reels' stop pays nothing more";
    EXPECT_FALSE(Shown("LuckyGameRewardDialog"));
}

TEST_F(LuckyGame, BackClosesTheGroupBeneathButNotTheBoard) {
    // Two nodes are opened as one group, so the dialog has something beneath it other than the
    // board. Back takes that group away along with the dialog, but over the board alone it must
    // stop at the dialog.
    UI::ModMenu::Ins()->Overlay({"UI/AlphaBG", "UI/NoFishingTimesDialog"});
    Frames(1);
    Open();
    UIScript::Tap("LuckyGameInACDialog/BackBtn");
    Frames(2);
    EXPECT_FALSE(Shown("LuckyGameInACDialog"));
    EXPECT_FALSE(Shown("NoFishingTimesDialog")) << "the group it was opened over";
    EXPECT_TRUE(Shown("MainBoard"));
    Open();
    UIScript::Tap("LuckyGameInACDialog/BackBtn");
    Frames(2);
    EXPECT_TRUE(Shown("MainBoard")) << "opened over the board alone";
}

TEST_F(LuckyGame, CountersAreSavedANewDayResetsThemAndASetBackClockWaitsOneCoolDown) {
    Mod().StartGame();
    Mod().StartGame();
    const int64_t next = Mod().timeNext;
    UI::ModManager::Ins()->SaveAllMod();
    // The fields are cleared in memory after the save, so the values checked next can only come
    // from Load. CanPlay is worked out from the loaded time, which still lies ahead.
    Mod().gameIndex = 0;
    Mod().timeNext = 0;
    Mod().Load();
    EXPECT_EQ(Mod().gameIndex, 2);
    EXPECT_EQ(Mod().timeNext, next);
    EXPECT_FALSE(Mod().CanPlay);
    EXPECT_EQ(Mod().GetLeftTimes(), LuckyGameMod::PlaysPerDay() - 2);
    // A clock put back by hours: the wait left is one cool-down at most.
    Mod().timeNext = UI::TimeUtil::Timestamp() + 5 * 3600;
    EXPECT_EQ(Mod().GetLeftTime(), LuckyGameMod::CoolDown());
    // A new day clears the count and the wait together; keeping the wait would hold back the free
    // first play.
    Mod().NewDay();
    EXPECT_EQ(Mod().gameIndex, 0);
    EXPECT_EQ(Mod().timeNext, 0);
    EXPECT_TRUE(Mod().CanPlay);
    EXPECT_TRUE(Mod().CanPlayGame());
}

}  // namespace
