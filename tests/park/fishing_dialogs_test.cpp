// The fishing-times recovery dialog on a booted game with the simulated phone: ten diamonds refill
// once however often the button is tapped, a video refills once and counts one of the day's ad
// refills, an answer that comes after the dialog closed refills nothing, and without ad refills left
// the video button hides.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIScript.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/GameData.h"
#include "game/data/EventManage.h"
#include "minigames/fishing/FishGetDialog.h"
#include "minigames/fishing/FishMod.h"
#include "minigames/fishing/FishTimesRecoverDialog.h"
#include "support/GameTest.h"

using engine::UIScript;

namespace {

// Runs the fishing dialogs through the live UI tree: a test taps nodes by path, lets frames pass,
// then reads the outcome from the game-data singletons and from what is shown. SetUp boots to the
// board and spends the fishing times, so a refill shows as a count going from 0 to 5. A tap on a
// video button only starts a request; its answer arrives during the seconds run afterwards. The
// order of tap, close and wait therefore decides whether the answer still finds its dialog.
class FishingDialogs : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        BootToBoard();
        Seconds(6);  // past the clock's first day check, which resets the day's ad refills
        // SubtractFishTimes returns false at zero, which ends the loop; tests rely on starting
        // from 0.
        while (Fish().SubtractFishTimes()) {
        }
    }
    static UI::FishMod& Fish() { return *UI::FishMod::Ins(); }
    static UI::DataStorage& Store() { return *UI::DataStorage::Ins(); }
    // A missing node gives false just as an inactive one does, so a closed dialog passes whether
    // it was destroyed or only hidden.
    static bool Shown(std::string_view path) {
        engine::GameObject* node = UIScript::FindNode(path);
        return node && node->activeInHierarchy();
    }
    static void Open() {
        UI::FishTimesRecoverDialog::Show();
        Frames(2);
    }
};

TEST_F(FishingDialogs, TenDiamondsRefillOnce) {
    // 30 would cover three refills, so a second payment would show as 10 where 20 is expected.
    UI::GameData::Ins()->ChangeDiamond(30);
    Open();
    ASSERT_TRUE(UIScript::Tap("FishTimesRecoverDialog/DiamondBtn").clicked);
    // No frame runs between the two taps, so this one arrives before the dialog has had a frame to
    // close. Its result is not checked, because the balance tells whether it paid.
    UIScript::Tap("FishTimesRecoverDialog/DiamondBtn");
    Frames(2);
    EXPECT_EQ(UI::GameData::Ins()->TotalDiamond(), 20);
    EXPECT_EQ(Fish().GetRemainFishingTimes(), 5);
    EXPECT_FALSE(Shown("FishTimesRecoverDialog"));
    EXPECT_TRUE(Shown("MainBoard")) << "the screen beneath stays";
}

TEST_F(FishingDialogs, TooFewDiamondsRefillNothing) {
    // ChangeDiamond takes a difference, so taking off the current total leaves exactly 9, one
    // short of the price, whatever the balance was.
    UI::GameData::Ins()->ChangeDiamond(9 - UI::GameData::Ins()->TotalDiamond());
    Open();
    UIScript::Tap("FishTimesRecoverDialog/DiamondBtn");
    Frames(2);
    EXPECT_EQ(UI::GameData::Ins()->TotalDiamond(), 9);
    EXPECT_EQ(Fish().GetRemainFishingTimes(), 0);
    EXPECT_TRUE(Shown("FishTimesRecoverDialog"));
}

TEST_F(FishingDialogs, AVideoRefillsOnceAndALateAnswerNothing) {
    // Remembered so that the checks compare against it and do not depend on the configured daily
    // number.
    const int32_t left = Store().shopAdFishingTimes;
    Open();
    ASSERT_TRUE(UIScript::Tap("FishTimesRecoverDialog/VideoBtn").clicked);
    UIScript::Tap("FishTimesRecoverDialog/VideoBtn");
    // Long enough for the simulated video to answer; the late case below waits just as long, so
    // its silence means something.
    Seconds(4);
    EXPECT_EQ(Fish().GetRemainFishingTimes(), 5);
    EXPECT_EQ(Store().shopAdFishingTimes, left - 1) << "one video, one refill";
    EXPECT_FALSE(Shown("FishTimesRecoverDialog"));

    // Back to 0, otherwise the 5 from the first video would hide a late refill.
    while (Fish().SubtractFishTimes()) {
    }
    Open();
    ASSERT_TRUE(UIScript::Tap("FishTimesRecoverDialog/VideoBtn").clicked);
    Frames(1);
    // The frame before this lets the video request get going; the dialog then closes while the
    // answer is still due.
    UI::ModMenu::Ins()->Back(true);
    Seconds(4);
    EXPECT_EQ(Fish().GetRemainFishingTimes(), 0) << "the answer came after the dialog closed";
    EXPECT_EQ(Store().shopAdFishingTimes, left - 1);
}

TEST_F(FishingDialogs, WithoutAdRefillsLeftTheVideoButtonHides) {
    // Set after the day check that SetUp waits out, which would overwrite it, and before the
    // dialog reads it on opening.
    Store().shopAdFishingTimes = 0;
    Open();
    EXPECT_FALSE(Shown("FishTimesRecoverDialog/VideoBtn"));
    engine::GameObject* count = UIScript::FindNode("FishTimesRecoverDialog/VideoBtn/Count");
    ASSERT_NE(count, nullptr);
    // The label sits under the hidden button, but FindNode still finds it and its text is kept up
    // to date.
    EXPECT_EQ(count->GetComponent<engine::Text>()->text(), "0/" + std::to_string(UI::DataConfig::ShopAdFishingTimes()));
}

TEST_F(FishingDialogs, TheFishingButtonOpensTheScreenOnlyAfterTheTutorial) {
    UI::GameData::IsGuideDone = false;
    // The button takes the click during the tutorial too; it is the opening that is held back.
    ASSERT_TRUE(UIScript::Tap("FishBtn0").clicked);
    Frames(2);
    EXPECT_FALSE(Shown("FishingBoard")) << "nothing opens during the tutorial";
    UI::GameData::IsGuideDone = true;
    UI::GameData::Ins()->FishingGuide = true;  // no first-visit explanation over the screen
    ASSERT_TRUE(UIScript::Tap("FishBtn0").clicked);
    Frames(2);
    ASSERT_TRUE(Shown("FishingBoard"));
    // The counter follows the times and points at its add button at zero.
    engine::GameObject* counts = UIScript::FindNode("FishingBoard/Baits/Counts");
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->GetComponent<engine::Text>()->text(), "0");
    EXPECT_TRUE(Shown("FishingBoard/Baits/Finger"));
    Fish().FullFishTimes();
    // No frame runs after FullFishTimes, so the label and the finger have to follow the change at
    // once.
    EXPECT_EQ(counts->GetComponent<engine::Text>()->text(), "5");
    EXPECT_FALSE(Shown("FishingBoard/Baits/Finger"));
    // Full: the add button only says so.
    ASSERT_TRUE(UIScript::Tap("FishingBoard/Baits/AddBtn").clicked);
    Frames(2);
    EXPECT_FALSE(Shown("FishTimesRecoverDialog"));
    // The notice is looked for in a dump of the whole UI, so the check does not depend on where it
    // is placed.
    EXPECT_NE(UIScript::Dump().find("您的体力已满!"), std::string::npos);
}

TEST_F(FishingDialogs, TheWorldButtonsSwitchMovesFishingButtonsAway) {
    engine::GameObject* button = UIScript::FindNode("FishBtn0");
    ASSERT_NE(button, nullptr);
    Store().isHudongOn = false;
    Frames(1);
    // The switch moves the button far away and leaves the node in place, so the position is
    // checked and not its visibility.
    EXPECT_EQ(button->transform()->position().x, 9999999.0f);
    Store().isHudongOn = true;
    Frames(1);
    EXPECT_LT(button->transform()->position().x, 9999999.0f) << "back over its point the next frame";
}

// A rarity-6 catch that pays one golden key.
UI::FishDataPtr KeyFish() {
    auto fish = std::make_shared<UI::FishData>();
    fish->ID = 99;
    fish->FishType = UI::FishType::Box;
    fish->Rare = 6;
    fish->AwardType = UI::AwardType::Key;
    fish->MinLength = 1;
    fish->MaxLength = 2;
    // Both ends of the value range are 1, so the payment is one key whatever the length.
    fish->MinValue = 1;
    fish->MaxValue = 1;
    fish->name = "tj_treasure_chest";
    return fish;
}

TEST_F(FishingDialogs, ARareCatchPaysAgainOncePerVideoAndNotAfterItCloses) {
    // While this flag is false the dialog swaps the catch for a golden fish, as the next test
    // shows; true keeps the key fish.
    UI::GameData::Ins()->FishingGuide = true;
    int told = 0;
    GameClient::EventListener listener([&](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) { ++told; });
    UI::EventManage::FishTask.Register(listener);
    const int32_t keys = Store().GoldenKey();
    UI::FishGetDialog::Show(KeyFish(), 0);
    Frames(2);
    // The first payment comes from showing the dialog, before a button is tapped.
    EXPECT_EQ(Store().GoldenKey(), keys + 1);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(Shown("FishGetDialog/AgainBtn"));
    EXPECT_FALSE(Shown("FishGetDialog/Price"));
    EXPECT_FALSE(Shown("FishGetDialog/Quality"));
    engine::GameObject* label = UIScript::FindNode("FishGetDialog/GoldKey");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "x1");
    ASSERT_TRUE(UIScript::Tap("FishGetDialog/AgainBtn").clicked);
    UIScript::Tap("FishGetDialog/AgainBtn");
    Seconds(4);
    EXPECT_EQ(Store().GoldenKey(), keys + 2) << "two taps, one video, one payment";
    // The button works again once the first video has paid, so this tap starts a second video, and
    // OkBtn closes the dialog a frame later, ahead of its answer.
    ASSERT_TRUE(UIScript::Tap("FishGetDialog/AgainBtn").clicked);
    Frames(1);
    UIScript::Tap("FishGetDialog/OkBtn");
    Seconds(4);
    EXPECT_EQ(Store().GoldenKey(), keys + 2) << "an answer after the dialog closed pays nothing";
    EXPECT_EQ(told, 1) << "one catch, one event";
    UI::EventManage::FishTask.Remove(listener);
}

TEST_F(FishingDialogs, TheFirstCatchOfALifeIsGolden) {
    UI::GameData::Ins()->FishingGuide = false;
    UI::FishDataPtr told;
    GameClient::EventListener listener([&](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& args) {
        // The second argument is the fish that was awarded, which need not be the one passed to
        // Show.
        if (args && args->size() == 2) told = std::any_cast<UI::FishDataPtr>((*args)[1]);
    });
    UI::EventManage::FishTask.Register(listener);
    // FishDatas is grouped by rarity. A fish of rarity 2 cannot be mistaken for the rarity 5 one
    // that replaces it.
    UI::FishDataPtr landed = Fish().FishDatas[2].front();
    UI::FishGetDialog::Show(landed, 0);
    Frames(2);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->Rare, 5);
    EXPECT_TRUE(told->WheGol);
    // Showing the catch sets the flag, so the swap does not happen again for the next one.
    EXPECT_TRUE(UI::GameData::Ins()->FishingGuide);
    EXPECT_EQ(Store().GetTujianTimesByNo(Store().GetTujianNoByName(told->name)), 1) << "the handbook collects the golden one";
    EXPECT_EQ(Store().GetTujianTimesByNo(Store().GetTujianNoByName(landed->name)), 0);
    EXPECT_TRUE(Store().HasYindaojianjitujian);
    UI::EventManage::FishTask.Remove(listener);
}

}  // namespace
