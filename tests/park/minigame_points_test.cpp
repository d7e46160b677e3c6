// The world's mini-game buttons on a booted park: when each pops up (a first start, a countdown kept
// over a restart, a game closed while its button still counts as up, no usable point), where it
// stands with the world buttons switched off, the festival pair (and before the festival's data
// exists), the new player's hint, a double click, and the Santa surprise's pay (half, the video's
// all, once under double taps, nothing for a late video).
#include <gtest/gtest.h>

#include <string>

#include "activities/festival/ChristmasMod.h"
#include "activities/festival/ModNewYear.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIScript.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "game/hud/MainBoard.h"
#include "minigames/points/LittleGameBtn.h"
#include "minigames/points/LittleGameHooks.h"
#include "minigames/points/LittleGamePointController.h"
#include "minigames/points/ShengdanlaotouDialog.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/camera/CameraController.h"

using engine::UIScript;
using Plume::Security::PlayerPrefsAES;
using UI::LittleGamePointController;

namespace {

class MinigamePoints : public testing_support::GameTest {
protected:
    void TearDown() override {
        UI::LittleGameHooks::CandyAdd = nullptr;
        UI::LittleGameHooks::IsChristmasStart = nullptr;
        GameTest::TearDown();
    }
    // A saved game with the tutorial done and the first land at evolve level 3 (so the flip cards are
    // open and no hint is pending), changed by `edit`, then booted.
    void Play(const std::function<void(UI::DataStorage&)>& edit = {}) {
        {
            testing_support::SavedGame saved(dataDir());
            saved.GuideDone().LandEvolve(0, 3).Edit([&](UI::GameData&, UI::DataStorage& storage) {
                UI::DataStorage::SetIsNewPlayer(false);
                if (edit) edit(storage);
            });
        }
        // The festival off, as a scene may set it: its pair of buttons waits until a test starts it.
        BootToBoard([] { UI::ModNewYear::Ins()->isOpenNewYear = false; });
    }
    static LittleGamePointController& Ctl() { return *LittleGamePointController::Ins(); }
    static bool Shown(std::string_view path) {
        engine::GameObject* node = UIScript::FindNode(path);
        return node && node->activeInHierarchy();
    }
    static engine::Vector3 At(std::string_view path) { return UIScript::FindNode(path)->transform()->position(); }
    static void Fruit(UI::DataStorage& storage) { storage.CanShowFruit = true; }
    // Stores a countdown of game 1 as saved `ago` seconds before now.
    static std::function<void(UI::DataStorage&)> Saved(float countdown, int64_t ago) {
        return [countdown, ago](UI::DataStorage& storage) {
            storage.CanShowFruit = true;
            PlayerPrefsAES::SetFloat(LittleGamePointController::kTimeKeys[0], countdown);
            PlayerPrefsAES::SetLong(LittleGamePointController::kLastTimeKeys[0], engine::Clock::UnixSeconds() - ago);
        };
    }
};

TEST_F(MinigamePoints, AFirstStartShowsTheFlipCardButtonAtOnceOverAPointOfTheFirstLand) {
    Play(Fruit);
    ASSERT_NE(LittleGamePointController::Ins(), nullptr);
    EXPECT_TRUE(Shown("LittleGameBtn"));
    EXPECT_TRUE(Ctl().isbtnshow);
    EXPECT_EQ(Ctl().time1scale, 0) << "its countdown stands while it is up";
    EXPECT_GT(Ctl().time, 290);
    const engine::Vector3 ui = At("LittleGameBtn");
    const engine::Vector3 over = ::CameraController::ToUIPosition(Ctl().target);
    EXPECT_NEAR(ui.x, over.x, 0.01);
    EXPECT_NEAR(ui.y, over.y, 0.01);
    EXPECT_FALSE(Shown("LittleGame2Btn")) << "the insect game is not open yet";

    // Up for 180 s, then gone, and back 300 s after it went.
    Seconds(175);
    EXPECT_TRUE(Shown("LittleGameBtn"));
    Seconds(10);
    EXPECT_FALSE(Shown("LittleGameBtn"));
    EXPECT_EQ(Ctl().time1scale, 1);
    Seconds(285);
    EXPECT_FALSE(Shown("LittleGameBtn"));
    ASSERT_TRUE(RunUntil([] { return Shown("LittleGameBtn"); }, 15));
}

TEST_F(MinigamePoints, ASavedCountdownCountsTheTimeAwayOnce) {
    struct Case {
        const char* name;
        float saved;
        int64_t ago;
        bool atOnce;
    } cases[] = {
        {"120 s saved 200 s ago: at once", 120, 200, true},
        {"120 s saved 60 s ago: 60 s after the start", 120, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(Saved(c.saved, c.ago));
        EXPECT_EQ(Shown("LittleGameBtn"), c.atOnce);
        if (!c.atOnce) {
            // The boot itself takes a few simulated seconds.
            EXPECT_GT(Ctl().time, 50);
            EXPECT_LE(Ctl().time, 60);
            Seconds(Ctl().time - 1);
            EXPECT_FALSE(Shown("LittleGameBtn"));
            EXPECT_TRUE(RunUntil([] { return Shown("LittleGameBtn"); }, 2));
        }
        // A save writes the countdown with its time, so a quit and a restart count only what passed.
        Ctl().Save();
        EXPECT_FLOAT_EQ(PlayerPrefsAES::GetFloat(LittleGamePointController::kTimeKeys[0]), Ctl().time);
        EXPECT_EQ(PlayerPrefsAES::GetLong(LittleGamePointController::kLastTimeKeys[0]), engine::Clock::UnixSeconds());
        TearDown();
        SetUp();
    }
}

TEST_F(MinigamePoints, AGameClosedMidShowRunsItsCountdownWhileTheButtonStaysHidden) {
    Play(Fruit);
    ASSERT_TRUE(Shown("LittleGameBtn"));
    UIScript::FindNode("LittleGameBtn")->GetComponent<UI::LittleGameBtn>()->OnClick();
    EXPECT_FALSE(Shown("LittleGameBtn"));
    Seconds(30);
    // What the flip-card game raises when it closes.
    UI::EventManage::LittleGameTimeScale.Trigger(GameClient::EventArgs{1, -1});
    EXPECT_EQ(Ctl().time1scale, 1);
    const float left = Ctl().time;
    Seconds(140);
    EXPECT_TRUE(Ctl().isbtnshow) << "it counts as up for the rest of its 180 s";
    EXPECT_FALSE(Shown("LittleGameBtn"));
    EXPECT_NEAR(Ctl().time, left - 140, 0.5);
    ASSERT_TRUE(RunUntil([] { return Shown("LittleGameBtn"); }, left - 140 + 2));
    EXPECT_FALSE(Ctl().isbtnshow && Ctl().showtime < 170);
}

TEST_F(MinigamePoints, WithTheSwitchOffOnlyTheGuidedGameStandsOverItsPoint) {
    Play([](UI::DataStorage& storage) {
        storage.CanShowFruit = true;
        storage.isHudongOn = false;
    });
    UI::DataStorage::Ins()->showgame1 = true;  // as the guide event sets it
    UI::LittleGameHooks::IsChristmasStart = [] { return true; };
    Frames(2);
    ASSERT_TRUE(Shown("LittleGameBtn"));
    const engine::Vector3 over = ::CameraController::ToUIPosition(Ctl().target);
    EXPECT_NEAR(At("LittleGameBtn").x, over.x, 0.01);
    ASSERT_TRUE(Shown("CandyBtn"));
    ASSERT_TRUE(Shown("TreasureBtn"));
    EXPECT_FLOAT_EQ(At("CandyBtn").x, 100000000);
    EXPECT_FLOAT_EQ(At("TreasureBtn").y, 100000000);

    UI::DataStorage::Ins()->showgame1 = false;
    Frames(1);
    EXPECT_FLOAT_EQ(At("LittleGameBtn").x, 999999);
}

TEST_F(MinigamePoints, TheFestivalPairWaitsForTheFestivalAndRunsItsCountdownWhileUp) {
    Play(Fruit);
    // The festival's data made with its flag off: the festival does not run.
    const float before = Ctl().time3;
    Seconds(2);
    EXPECT_FALSE(Shown("CandyBtn"));
    EXPECT_FLOAT_EQ(Ctl().time3, before) << "no festival: the pair stands still";

    UI::ChristmasMod::Ins()->Init(true);
    Frames(1);
    EXPECT_TRUE(Shown("CandyBtn"));
    EXPECT_TRUE(Shown("TreasureBtn"));
    Seconds(181);
    EXPECT_FALSE(Shown("CandyBtn"));
    ASSERT_TRUE(RunUntil([] { return Shown("CandyBtn"); }, 125)) << "up 180 s of every 300 s";

    // One candy a show, whatever the taps.
    int candies = 0;
    UI::LittleGameHooks::CandyAdd = [&] { ++candies; };
    auto* candy = UIScript::FindNode("CandyBtn")->GetComponent<UI::LittleGameBtn>();
    candy->OnClick();
    candy->OnClick();
    EXPECT_EQ(candies, 1);
    EXPECT_FALSE(Shown("CandyBtn"));
}

TEST_F(MinigamePoints, ACountdownWithNoUsablePointStartsOverAndEndsTheFrame) {
    // The insects' points stand on the second land, which is still under water.
    Play([](UI::DataStorage& storage) { storage.CanShowkunchong = true; });
    UI::LittleGameHooks::IsChristmasStart = [] { return true; };
    Ctl().time2 = 0;
    Frames(1);
    EXPECT_FALSE(Shown("LittleGame2Btn"));
    EXPECT_GT(Ctl().time2, 299);
    EXPECT_FALSE(Shown("CandyBtn")) << "the festival waits for the next frame";
    Frames(1);
    EXPECT_TRUE(Shown("CandyBtn"));
}

TEST_F(MinigamePoints, ANewPlayersFirstButtonFliesTheCameraThereUntilItGoes) {
    {
        testing_support::SavedGame saved(dataDir());
        saved.GuideDone().LandEvolve(0, 1);
    }
    BootToBoard();
    ASSERT_TRUE(UI::DataStorage::isNewPlayer());
    // Land evolve's guide event: the button shows 5 s later, the game guided.
    UI::DataStorage::Ins()->CanShowFruit = true;
    Ctl().time = 1000;
    UI::EventManage::Yindaodianjifanpai.Trigger();
    Seconds(4.5);
    EXPECT_FALSE(Shown("LittleGameBtn"));
    Seconds(1);
    ASSERT_TRUE(Shown("LittleGameBtn"));
    EXPECT_TRUE(UI::DataStorage::Ins()->showgame1);
    EXPECT_TRUE(Shown("LittleGameBtn/Shou"));
    EXPECT_FALSE(Shown("MainBoard"));
    Seconds(3);
    ::CameraController* camera = ::CameraController::Ins();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->enabled()) << "the camera rests at the button";
    Seconds(180);
    EXPECT_FALSE(Shown("LittleGameBtn"));
    EXPECT_TRUE(Shown("MainBoard"));
    EXPECT_TRUE(camera->enabled());
}

TEST_F(MinigamePoints, TheSantaSurprisePaysHalfOrAllOnce) {
    Play();
    UI::GameData::AdReward = 5;
    auto open = []() -> UI::ShengdanlaotouDialog* {
        UI::ShengdanlaotouDialog::Show();
        Frames(2);
        auto* dialog = UIScript::FindNode("ShengdanlaotouDialog")->GetComponent<UI::ShengdanlaotouDialog>();
        dialog->val = 0;
        return dialog;
    };
    UI::GameData& data = *UI::GameData::Ins();
    int diamonds = data.TotalDiamond();

    UI::ShengdanlaotouDialog* dialog = open();
    dialog->Click();
    dialog->Click();
    dialog->Back();
    Frames(2);
    EXPECT_EQ(data.TotalDiamond(), diamonds + 2) << "half of 5, once";
    EXPECT_FALSE(Shown("ShengdanlaotouDialog"));
    EXPECT_TRUE(Shown("MainBoard")) << "the later taps close nothing beneath";

    diamonds = data.TotalDiamond();
    dialog = open();
    dialog->AdClick();
    dialog->AdClick();
    Seconds(4);
    EXPECT_EQ(data.TotalDiamond(), diamonds + 5) << "all of it, for one video";
    EXPECT_FALSE(Shown("ShengdanlaotouDialog"));

    diamonds = data.TotalDiamond();
    dialog = open();
    dialog->AdClick();
    Seconds(0.5);
    dialog->Back();
    Seconds(4);
    EXPECT_EQ(data.TotalDiamond(), diamonds) << "a video answered after the close pays nothing";
    EXPECT_TRUE(Shown("MainBoard"));
}

}  // namespace
