// The income of the time away: when it is offered, what it shows and pays, one claim, and that an
// absence counts once and is never lost to an early save.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/ui/ModMenu.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIScript.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/TimeUtil.h"
#include "game/data/Utils.h"
#include "game/hud/OfflineDialog.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"

namespace {

using UI::BigInteger;
using UI::OfflineDialog;

// The simulated clock's start, which every fresh process shares.
constexpr int64_t kStart = engine::Clock::kDefaultStartUnixMilliseconds / 1000;

class BoardOffline : public testing_support::GameTest {
protected:
    // A game with the first land unlocked, last saved `away` seconds before the clock's start.
    void Seed(std::optional<int64_t> away, bool guideDone = true, int32_t tickets = 0) {
        testing_support::SavedGame game(dataDir());
        game.GuideDone(guideDone).Edit([&](UI::GameData& data, UI::DataStorage& storage) {
            UI::LandMod::Ins()->Find(0)->Unlock();
            data.QuitTime = away ? kStart - *away : 0;
            storage.SetADTicket(tickets);
        });
    }
    static OfflineDialog* Dialog() {
        engine::GameObject* node = engine::UIScript::FindNode("OfflineDialog");
        return node ? node->GetComponent<OfflineDialog>() : nullptr;
    }
    static std::string TextOf(const char* path) {
        engine::GameObject* node = engine::UIScript::FindNode(path);
        return node ? node->GetComponent<engine::Text>()->text() : "<none>";
    }
    // Boots to the board and lets the pop-up queue run.
    void BootAndWait() {
        BootToBoard();
        Seconds(2);
    }
};

TEST_F(BoardOffline, OfferedFromNinetySecondsAwayOnceTheTutorialIsDone) {
    Seed(std::nullopt);
    BootAndWait();
    ASSERT_EQ(Dialog(), nullptr) << "a game never saved was never left";
    UI::GameData& data = *UI::GameData::Ins();
    struct Case {
        const char* what;
        int64_t away;
        bool guideDone;
        bool offered;
    } cases[] = {
        {"89 s", 89, true, false},
        {"90 s", 90, true, true},
        {"5 h, tutorial not done", 5 * 3600, false, false},
        {"clock set back", -600, true, false},
    };
    for (const Case& c : cases) {
        data.QuitTime = UI::TimeUtil::Timestamp() - c.away;
        UI::GameData::IsGuideDone = c.guideDone;
        data.CheckOffline();
        Seconds(1);
        EXPECT_EQ(Dialog() != nullptr, c.offered) << c.what;
        if (Dialog()) {
            EXPECT_NEAR(data.QuitTime, UI::TimeUtil::Timestamp(), 1) << "the offer stamps the quit time";
            Dialog()->Click();
            engine::UIScript::Tap("OfflineDialog/Content/NormalButton");
            Frames(1);
        }
    }
    UI::GameData::IsGuideDone = false;
}

TEST_F(BoardOffline, FiveHoursAwayPayTheCappedTwoHoursAtAFifth) {
    Seed(5 * 3600);
    BootAndWait();
    OfflineDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    const BigInteger coins = UI::LandMod::Ins()->GetEarningByTime(7200, 0.2);
    const BigInteger love = UI::GameData::Ins()->GetLoveByTime(7200, 0.2);
    EXPECT_GT(coins, BigInteger(0));
    EXPECT_EQ(dialog->coins(), coins);
    EXPECT_EQ(dialog->love(), love);
    EXPECT_EQ(TextOf("OfflineDialog/Content/Coin/Value"), UI::Utils::FormatBigInt(coins));
    EXPECT_EQ(TextOf("OfflineDialog/Content/Time"), "Away 300 min (up to 120 min)");
    EXPECT_EQ(TextOf("OfflineDialog/Content/MaxTime/Value"), "120");
    EXPECT_FLOAT_EQ(dialog->timeProgress->value(), 1.0f) << "past the cap the slider stays full";
    // The close button shows after the dialog's delay.
    EXPECT_FALSE(engine::UIScript::FindNode("OfflineDialog/Content/CloseBtn")->activeSelf());
    Seconds(2);
    EXPECT_TRUE(engine::UIScript::FindNode("OfflineDialog/Content/CloseBtn")->activeSelf());

    // The plain collect pays once and closes; a second tap finds nothing to collect.
    const BigInteger before = UI::GameData::Ins()->TotalCoin();
    ASSERT_TRUE(engine::UIScript::Tap("OfflineDialog/Content/NormalButton").clicked);
    dialog->Click();
    Frames(1);
    EXPECT_EQ(UI::GameData::Ins()->TotalCoin() - before, coins);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_NE(engine::UIScript::FindNode("MainBoard"), nullptr) << "the back of the plain collect closes only the dialog";
}

TEST_F(BoardOffline, AnAdTicketPaysTenTimesOnceAtTheEndOfTheFrameAndClosesTheDialog) {
    Seed(5 * 3600, true, 1);
    BootAndWait();
    OfflineDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    const BigInteger coins = dialog->coins();
    const BigInteger before = UI::GameData::Ins()->TotalCoin();
    ASSERT_TRUE(engine::UIScript::Tap("OfflineDialog/Content/ADButton").clicked);
    engine::UIScript::Tap("OfflineDialog/Content/ADButton");
    EXPECT_EQ(UI::GameData::Ins()->TotalCoin(), before) << "paid at the end of the frame";
    Frames(1);
    EXPECT_EQ(UI::DataStorage::Ins()->ADTicket(), 0) << "the ticket is spent instead of a video";
    EXPECT_FALSE(engine::UIScript::Tap("OfflineDialog/Content/NormalButton").clicked);
    Frames(1);
    EXPECT_EQ(UI::GameData::Ins()->TotalCoin() - before, coins * BigInteger(10));
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_NE(engine::UIScript::FindNode("MainBoard"), nullptr);
}

TEST_F(BoardOffline, AVideoAnsweredAfterAPlainCollectPaysNothingMore) {
    Seed(5 * 3600);
    BootAndWait();
    OfflineDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    const BigInteger coins = dialog->coins();
    const BigInteger before = UI::GameData::Ins()->TotalCoin();
    dialog->DoubleClick();
    dialog->DoubleClick();  // while the video is awaited: nothing
    dialog->Click();
    Seconds(5);             // the video's answer
    // The plain share and a few seconds of the land's payouts, not the video's ten shares.
    const BigInteger paid = UI::GameData::Ins()->TotalCoin() - before;
    EXPECT_GE(paid, coins);
    EXPECT_LT(paid, coins * BigInteger(2));
}

TEST_F(BoardOffline, AnAbsenceCountsOnceAndIsNotLostToAnEarlySave) {
    // Sixty-one seconds at the start button: the 60 s save keeps the loaded quit time.
    Seed(5 * 3600);
    Boot();
    ASSERT_TRUE(RunUntil([] { return UI::LoadingPanel::IsLoadDone() || engine::UIScript::FindNode("LoadingPanel/StartBtn"); }));
    Seconds(61);
    ASSERT_TRUE(engine::UIScript::Tap("LoadingPanel/StartBtn").clicked);
    ASSERT_TRUE(RunUntil([] { return UI::LoadingPanel::IsLoadDone(); }));
    Seconds(2);
    ASSERT_NE(Dialog(), nullptr) << "the absence survived the early save";
    Dialog()->Click();
    Frames(1);

    // A restart (or a crash) right after collecting offers nothing again.
    host::PhoneHost::Uninstall();
    ResetProcess();
    BootAndWait();
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(BoardOffline, AnAbsenceOfferedWhenTheGameDiedIsOfferedAgainOnceAndPaidOnce) {
    Seed(5 * 3600);
    BootAndWait();
    ASSERT_NE(Dialog(), nullptr);
    const BigInteger offered = Dialog()->coins();
    const BigInteger before = UI::GameData::Ins()->TotalCoin();
    ASSERT_GT(offered, BigInteger(0));

    // Killed with the dialog open: a second game on what lies on disk.
    const auto opened = [this](const char* name) {
        const std::filesystem::path dir = dataDir() / name;
        testing_support::SavedGame::CopyStoreFiles(engine::PlayerPrefs::CurrentFile().parent_path(), dir);
        host::PhoneHost::Uninstall();
        ResetProcess();
        engine::PlayerPrefs::Open(dir / "prefs.sqlite");
        Set("data-dir", dir.string());
        BootAndWait();
    };
    opened("killed-open");
    ASSERT_NE(Dialog(), nullptr) << "the absence is still offered";
    EXPECT_EQ(Dialog()->coins().ToString(), offered.ToString()) << "the same absence";
    // (The land has paid its own income meanwhile, far less than the absence.)
    const BigInteger atOffer = UI::GameData::Ins()->TotalCoin();
    EXPECT_LT(atOffer, before + offered) << "nothing of the absence was paid";
    Dialog()->Click();
    EXPECT_EQ(UI::GameData::Ins()->TotalCoin(), atOffer + offered);
    Frames(1);

    // Killed right after the collect: paid, and never offered again.
    opened("killed-paid");
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_GE(UI::GameData::Ins()->TotalCoin(), atOffer + offered);
    EXPECT_EQ(UI::GameData::Ins()->PendingOffline, 0);
}

TEST_F(BoardOffline, ADeclinedAbsenceIsNotOfferedAgain) {
    Seed(5 * 3600);
    BootAndWait();
    ASSERT_NE(Dialog(), nullptr);
    UI::ModMenu::Ins()->Back(true);
    Frames(1);
    ASSERT_EQ(Dialog(), nullptr);
    host::PhoneHost::Uninstall();
    ResetProcess();
    BootAndWait();
    EXPECT_EQ(Dialog(), nullptr);
}

}  // namespace
