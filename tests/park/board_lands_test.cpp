// The lands on the main board: the land rows, the quick-upgrade widget, the progress bars over the
// park and what an evolve tells.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UIScript.h"
#include "engine/world/Camera.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/lands/EarningUpInfo.h"
#include "game/lands/EvolveData.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "game/lands/LandProgress.h"
#include "game/lands/SimpleLandItem.h"
#include "game/data/Utils.h"
#include "game/hud/TabContent.h"
#include "game/hud/MainBoard.h"
#include "game/data/EventManage.h"
#include "engine/core/Time.h"
#include "game/lands/LandItem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "world/scene/UIHUD.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"

namespace {

// Fixture for the land tests. Most tests write a save with Seed, boot to the board, then act
// through node paths or on the components directly, and check both what the screen shows and what
// the singletons hold. Seed has to come before the boot, because the game reads the save it starts
// from. The progress bar test needs neither and builds its own small scene.
class BoardLands : public testing_support::GameTest {
protected:
    void Seed(bool guideDone, const char* coins = "1000000") {
        testing_support::SavedGame game(dataDir());
        game.GuideDone(guideDone).Edit([](UI::GameData&, UI::DataStorage&) { UI::LandMod::Ins()->Find(0)->Unlock(); });
        game.Coins(coins).Love("100000000");
    }
    // False for a missing node as well as for one hidden by itself or by a parent, so a false
    // result alone does not prove that the node exists.
    static bool Shown(const std::string& path) {
        engine::GameObject* node = engine::UIScript::FindNode(path);
        return node && node->activeInHierarchy();
    }
    static std::string TextOf(const std::string& path) {
        engine::GameObject* node = engine::UIScript::FindNode(path);
        return node ? node->GetComponent<engine::Text>()->text() : "<none>";
    }
    void OpenLands() {
        ASSERT_TRUE(engine::UIScript::Tap("MainBoard/Tab/TabBtns/LandBtn").clicked);
        Seconds(1);
    }
    // The toasts shown now, as `ui` lists them.
    static std::string Tip() { return engine::UIScript::Dump(); }
};

TEST_F(BoardLands, RowsShowLockedLandsByTheirPriceAndUnlockedOnesWhole) {
    Seed(true);
    BootToBoard();
    OpenLands();
    ASSERT_TRUE(Shown("LandItem[0]/Unlocked")) << engine::UIScript::Dump();
    EXPECT_FALSE(Shown("LandItem[0]/Locked"));
    EXPECT_TRUE(Shown("LandItem[1]/Locked"));
    EXPECT_FALSE(Shown("LandItem[1]/Unlocked"));
    EXPECT_EQ(TextOf("LandItem[0]/Unlocked/Level"), "LV.1");
    // The expected price comes from the land's own data and the game's formatter, so a change of
    // balance does not break the check.
    EXPECT_EQ(TextOf("LandItem[1]/Locked/UnlockBtn/Amount"), UI::Utils::FormatBigInt(UI::LandMod::Ins()->Find(1)->Data.UnlockCost));

    // Unlocking the next land flips its row at once; the one after is refused.
    ASSERT_TRUE(engine::UIScript::Tap("LandItem[1]/Locked/UnlockBtn").clicked);
    // Checked before the test advances a frame, so the row has to refresh within the tap itself.
    EXPECT_TRUE(Shown("LandItem[1]/Unlocked"));
    EXPECT_FALSE(Shown("LandItem[1]/Locked"));
    Frames(1);
    engine::UIScript::Tap("UnlockDone/Content/OkBtn");
    Seconds(1);
    // Land 2 is still locked, so land 3 is refused. The button still counts as clicked; the
    // refusal shows in the toast and in the unchanged IsUnlock.
    ASSERT_TRUE(engine::UIScript::Tap("LandItem[3]/Locked/UnlockBtn").clicked);
    EXPECT_NE(Tip().find("text=\"Unlock the land before this one first\""), std::string::npos);
    EXPECT_FALSE(UI::LandMod::Ins()->Find(3)->IsUnlock);

    // A paid upgrade says so and refreshes the row.
    ASSERT_TRUE(engine::UIScript::Tap("LandItem[0]/Unlocked/UpBtn").clicked);
    EXPECT_EQ(TextOf("LandItem[0]/Unlocked/Level"), "LV.2");
    EXPECT_NE(Tip().find("text=\"Upgraded!\""), std::string::npos);
}

TEST_F(BoardLands, TooFewCoinsOpenTheWelfareDialogOnlyOnceTheTutorialIsDone) {
    for (bool guideDone : {false, true}) {
        // Each pass needs a fresh process, so that the second boot reads its own save instead of
        // the first pass's singletons. The Uninstall at the end of the loop is the other half of
        // this.
        ResetProcess();
        Seed(guideDone, "0");
        BootToBoard();
        UI::LandInfo* land = UI::LandMod::Ins()->Find(0);
        // The land button opens nothing during the tutorial: play the row directly.
        auto* panel = engine::UIScript::FindNode("MainBoard/TabContent")->GetComponent<UI::TabContent>();
        panel->OpenTab(UI::TabType::Land);
        // The accessor hands out a const reference while the generator fills the list it is given,
        // hence the cast.
        UI::TabContent::GenerateLandItem(const_cast<UI::TabContent::LandItems&>(panel->landItems()), panel->landTemplate.get(),
                                         panel->landScroll.get());
        Seconds(1);
        ASSERT_FALSE(panel->landItems()->empty());
        auto* row = dynamic_cast<UI::LandItem*>((*panel->landItems())[0].get());
        ASSERT_NE(row, nullptr);
        row->Upgrade();
        Frames(1);
        EXPECT_EQ(land->Level, 1);
        EXPECT_NE(Tip().find("text=\"Not enough coins\""), std::string::npos);
        // Both passes show the toast and leave the level at 1; only the pass with the tutorial
        // done may open the dialog.
        EXPECT_EQ(engine::UIScript::FindNode("WelfareDialog") != nullptr, guideDone) << "tutorial done: " << guideDone;
        host::PhoneHost::Uninstall();
    }
}

TEST_F(BoardLands, TheQuickUpgradeWidgetStaysIdleWhileTheTutorialUnlocksTheFirstLand) {
    Seed(false);
    BootToBoard();
    UI::SimpleLandItem* widget = UI::SimpleLandItem::Ins();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(TextOf("MainBoard/Tab/SimpleLandItem/Level"), "") << "not filled at the tutorial's first step";
    const int32_t level = UI::LandMod::Ins()->Find(0)->Level;
    widget->UpgradeClick();
    // Seed unlocked only land 0, so it is the one the widget should pick. Comparing with the level
    // read just before keeps the check independent of the starting level.
    EXPECT_EQ(UI::LandMod::Ins()->Find(0)->Level, level + 1) << "a tap still upgrades the cheapest land";
}

TEST_F(BoardLands, EvolvingTheFirstLandToLevelThreeShowsTheFlipCardHookOnce) {
    Seed(true);
    BootToBoard();
    OpenLands();
    UI::DataStorage& storage = *UI::DataStorage::Ins();
    ASSERT_FALSE(storage.CanShowFruit);
    UI::LandInfo* land = UI::LandMod::Ins()->Find(0);
    // The bound of three ends the loop even if an evolve is refused. Tap results are ignored here;
    // the assertion after the loop catches a land that fell short.
    for (int i = 0; i < 3 && land->EvolveLevel < 3; ++i) {
        engine::UIScript::Tap("LandItem[0]/Unlocked/EvolveBtn");
        Seconds(4);
        engine::UIScript::Tap("EarningUpDialog/Content/OkBtn");
        Seconds(1);
    }
    ASSERT_GE(land->EvolveLevel, 3);
    EXPECT_TRUE(storage.CanShowFruit);
}

TEST_F(BoardLands, TheProgressBarScalesWithTheCameraZoomWithinItsLimit) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    engine::Camera* camera = cam->AddComponent<engine::Camera>();
    engine::GameObject* hud = engine::GameObject::Create<engine::RectTransform>("UIHUD");
    hud->AddComponent<engine::Canvas>();
    hud->AddComponent<UIHUD>();
    engine::GameObject* landObj = engine::GameObject::Create("Land");
    landObj->transform()->SetPosition({0, 0, 20});
    auto* progress = landObj->AddComponent<Game::Scripts::LandProgress>();
    // The bar is not there until the component has run a frame, so it is fetched only afterwards.
    engine::Application::Frame(1.0 / 60);
    ASSERT_NE(progress->progressItem(), nullptr);
    engine::Transform* bar = progress->progressItem()->transform();

    struct Case {
        float fov;
        float scale;
    } cases[] = {{40, 1.25f}, {30, 1.25f} /* 1.67 is above 1.5: kept */, {100, 0.5f}, {100.05f, 0.5f}};
    // Order matters, as each case starts from the scale the last one left. The figures fit 50 /
    // fov: 40 gives 1.25 and 100 gives 0.5, while 30 would give 1.67 and so leaves the 1.25. For
    // 100.05 the quotient is about 0.49975, yet the bar must stay at 0.5.
    for (const Case& c : cases) {
        camera->SetFieldOfView(c.fov);
        engine::Application::Frame(1.0 / 60);
        EXPECT_FLOAT_EQ(bar->localScale().x, c.scale) << c.fov;
    }
}

TEST_F(BoardLands, TheBoardsBarsComeBackByThemselvesAndTheHandbookFlyShowsWhatItHas) {
    Seed(true);
    BootToBoard();
    UI::MainBoard* board = UI::MainBoard::Ins();
    ASSERT_NE(board, nullptr);
    // Hidden for a camera move, back after 3 s of real time even with the game's time stopped.
    engine::Time::SetTimeScale(0);
    board->HideUI(true, 0.5f);
    EXPECT_TRUE(board->IsHideUI);
    // Slightly over the 3 s, to leave room for the frame on which the bars return.
    Seconds(3.2);
    EXPECT_FALSE(board->IsHideUI);
    engine::Time::SetTimeScale(1);

    // A count beyond the two slots, with one sprite: one icon shows.
    UI::EventManage::LittleGame2Tujian.Trigger(GameClient::EventArgs{int32_t(5), engine::SpriteRef{}});
    EXPECT_TRUE(Shown("MainBoard/LittleGame2Tujian/Icon0"));
    EXPECT_FALSE(Shown("MainBoard/LittleGame2Tujian/Icon1"));
    // A negative count without a sprite must show no icon, and must also clear the one left by the
    // previous trigger.
    UI::EventManage::LittleGame2Tujian.Trigger(GameClient::EventArgs{int32_t(-3)});
    EXPECT_FALSE(Shown("MainBoard/LittleGame2Tujian/Icon0"));
    Seconds(1.5);
    EXPECT_FALSE(Shown("MainBoard/LittleGame2Tujian")) << "the group hides once it has flown";
}

}  // namespace
