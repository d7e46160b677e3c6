// Gift boxes: rewards and their buffs, cool-downs after a watch or a decline, the watch counter and
// its bonus, the world boxes against photo mode, the tutorial and the ad-button mode, the board's
// button through the cool-downs, and one payout per video.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "activities/guide/GuideMod.h"
#include "client/core/ClientEvent.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/LocalizedUtil.h"
#include "game/data/EventManage.h"
#include "game/data/DataStorage.h"
#include "game/data/EconomyHooks.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "game/hud/GiftBox.h"
#include "game/hud/GiftBoxDialog.h"
#include "game/hud/GiftBtn.h"
#include "game/lands/LandInfo.h"
#include "game/lands/LandMod.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/animals/ModAnimals.h"
#include "world/camera/PhotoDialog.h"

namespace {

using UI::BigInteger;
using UI::DataStorage;
using UI::GameData;
using UI::GiftBox;
using UI::GiftBoxDialog;
using UI::GiftBtn;
using UI::ItemType;

// The factor grows by one for each full hundred of buff: 99 still gives 1, 100 gives 2, 199 stays
// at 2. The cases sit on both sides of each step so that rounding to the nearest would fail.
TEST(GiftBoxReward, TheMagicalBoxBuffMultipliesInWholeSteps) {
    const struct {
        int32_t buff;
        int64_t factor;
    } cases[] = {{0, 1}, {50, 1}, {99, 1}, {100, 2}, {199, 2}, {200, 3}};
    for (const auto& c : cases) EXPECT_EQ(GiftBoxDialog::BuffFactor(c.buff), c.factor) << c.buff;
}

// The four points fit 20 divided by the field of view, held between 0.4 and 1.2. A view of 40
// gives 0.5, while 10 would give 2 and is cut to 1.2, and 100 would give 0.2 and is raised to 0.4.
TEST(GiftBoxButton, ScalesWithTheCamerasFieldOfView) {
    EXPECT_FLOAT_EQ(GiftBox::ButtonScale(10), 1.2f);
    EXPECT_FLOAT_EQ(GiftBox::ButtonScale(20), 1.0f);
    EXPECT_FLOAT_EQ(GiftBox::ButtonScale(40), 0.5f);
    EXPECT_FLOAT_EQ(GiftBox::ButtonScale(100), 0.4f);
}

// Boots a prepared saved game and keeps a journal of the cool-down events raised after the boot.
// Tests then drive boxes and dialogs either through UI taps or by calling the handlers directly.
class GiftBoxes : public testing_support::GameTest {
protected:
    void Play(bool guideDone = true, bool adBtnMode = false) {
        // The temporary SavedGame is destroyed at the end of this statement, so the save is
        // complete before BootToBoard starts reading it.
        testing_support::SavedGame(dataDir())
            .Coins("100000")
            .GuideDone(guideDone)
            .Edit([adBtnMode](GameData& data, DataStorage&) {
                data.AdBtnMode = adBtnMode;
                UI::LandMod::Ins()->Find(0)->Unlock();
            });
        BootToBoard();
        cdJournal_.clear();
        // The listener goes in only after the boot, so the journal starts empty for the test. It
        // reads the arguments unconditionally: a test that triggers AdCdChange must pass an
        // ItemType first and a bool second, or the any_cast throws.
        cdListener_ = GameClient::EventListener(
            [this](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& a) {
                cdJournal_.push_back(std::to_string(static_cast<int>(std::any_cast<ItemType>((*a)[0]))) +
                                     (std::any_cast<bool>((*a)[1]) ? "+" : "-"));
            });
        UI::EventManage::AdCdChange.Register(cdListener_);
    }
    void TearDown() override {
        // IsPhoto is static and outlives the test, so it is put back here even when a failed
        // assertion ended the test while photo mode was on.
        UI::PhotoDialog::IsPhoto = false;
        testing_support::GameTest::TearDown();
    }
    static GameData& Data() { return *GameData::Ins(); }
    static GiftBox* Box(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<GiftBox>() : nullptr;
    }
    // Returns null once the dialog is gone, which the tests use as the sign that it closed. A
    // pointer taken earlier must not be used after that.
    static GiftBoxDialog* Dialog() {
        engine::GameObject* node = engine::UIScript::FindNode("GiftBoxDialog");
        return node ? node->GetComponent<GiftBoxDialog>() : nullptr;
    }
    static bool Shown(const char* path) {
        engine::GameObject* node = engine::UIScript::FindNode(path);
        return node && node->activeInHierarchy();
    }
    // Opens the dialog of a type and lets it show.
    static void Open(ItemType type) {
        GiftBoxDialog::Show(type);
        Frames(2);
    }

    // One entry per event: the number of the type, then "+" when a rest ended or "-" when it
    // began. "0-" means that the coins started to rest.
    std::vector<std::string> cdJournal_;
    GameClient::EventListener cdListener_;
};

TEST_F(GiftBoxes, TheCoinRewardIsTheLandsTwentyMinutesTimesTheBoxBuff) {
    Play();
    // Computed afresh at each call, so each expectation below compares with the earning of that
    // moment. The 1200 is twenty minutes in seconds.
    auto earning = [] {
        return UI::EconomyHooks::GetEarningByTime(1200,
                                                  UI::EconomyHooks::GetFinalGain(UI::EconomyHooks::kGiftBoxGain, true));
    };
    // With an earning of zero the doubled and tripled amounts would all be equal, and the factors
    // below would prove nothing.
    ASSERT_GT(earning(), BigInteger(0));
    // The coin-box magical animal: locked, then unlocked at its first level (100 %) and at its third
    // (200 %); the box multiplies by the whole part of 1 + buff / 100.
    auto& animals = *UI::ModAnimals::Ins();
    // The animal is looked up by its buff type, so the test does not depend on a fixed id. Zero
    // stands for not found, which the assertion after the loop rules out.
    int32_t coinBox = 0;
    for (const auto& info : animals.Mag_Animals)
        if (info.buffType == static_cast<int>(UI::MAnimalBuffType::CoinBoxUp)) coinBox = info.animal_id;
    ASSERT_NE(coinBox, 0);
    EXPECT_EQ(GiftBoxDialog::RewardAmount(ItemType::Coin).ToString(), earning().ToString());
    // Each change to the animal's data is followed by BuildMagicAnimal before an amount is read.
    // Here the buff becomes 100, so the factor is 1 + 1 = 2.
    animals.SetCurMagicAnimalUnlock(coinBox);
    animals.BuildMagicAnimal();
    EXPECT_EQ(GiftBoxDialog::RewardAmount(ItemType::Coin).ToString(), (earning() * BigInteger(2)).ToString());
    animals.AddMagicalAnimalFragment(coinBox, 30);
    animals.BuildMagicAnimal();
    EXPECT_EQ(GiftBoxDialog::RewardAmount(ItemType::Coin).ToString(), (earning() * BigInteger(3)).ToString());
    animals.magical_ani_data[coinBox] = UI::MagicalAnimalData(0, false, "");  // locked again, for the box below
    animals.BuildMagicAnimal();
    // Read after the animal is locked again, so the factor is back to 1 and the dialog must show
    // the plain earning.
    const BigInteger base = earning();
    Open(ItemType::Coin);
    EXPECT_EQ(Dialog()->amount(), base);
}

TEST_F(GiftBoxes, DecliningACoinBoxRestsEveryCoinBoxForThreeMinutes) {
    Play();
    ASSERT_TRUE(Box("CoinGiftBox") && Box("LoveGiftBox"));
    Seconds(1.2);
    EXPECT_TRUE(Box("CoinGiftBox")->isShow());
    EXPECT_TRUE(Box("LoveGiftBox")->isShow());
    // The world box's handler is called directly, whereas the dialog's close button below goes
    // through Tap, which also gives a reason when the click does not land.
    Box("CoinGiftBox")->giftBtn()->OnClick();
    Frames(2);
    ASSERT_TRUE(Dialog());
    const BigInteger coins = Data().TotalCoin();
    const auto tap = engine::UIScript::Tap("GiftBoxDialog/CloseBtn");
    ASSERT_TRUE(tap.clicked) << tap.reason;
    Frames(2);
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(Data().TotalCoin(), coins) << "declining grants nothing";
    // Exactly one event, for coins alone; a second entry would mean that declining also put
    // another type to rest.
    EXPECT_EQ(cdJournal_, (std::vector<std::string>{"0-"}));
    EXPECT_TRUE(Data().AdInCd(ItemType::Coin));
    EXPECT_FALSE(Box("CoinGiftBox")->isShow());
    EXPECT_TRUE(Box("LoveGiftBox")->isShow());
    // 179 seconds stay just inside the 180 of the rest, and the 2 that follow bring the total to
    // 181, just past it.
    Seconds(179);
    EXPECT_FALSE(Box("CoinGiftBox")->isShow());
    Seconds(2);
    EXPECT_TRUE(Box("CoinGiftBox")->isShow()) << "shown again once the rest ends";
}

TEST_F(GiftBoxes, TheDiamondDialogShowsTheAdRewardAndTheBoxTexts) {
    Play();
    Open(ItemType::Diamond);
    GiftBoxDialog* dialog = Dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->rewardAmount->text(), std::to_string(GameData::AdReward));
    EXPECT_EQ(dialog->desc1->text(), Plume::Localization::LocalizedUtil::T("Desc1_Box"));
    EXPECT_EQ(dialog->desc2->text(), Plume::Localization::LocalizedUtil::T("Desc2_Box"));
    // Of the three pictures only the box may be active for a diamond reward.
    EXPECT_TRUE(dialog->box->activeSelf());
    EXPECT_FALSE(dialog->gift->activeSelf());
    EXPECT_FALSE(dialog->magicalAnimal->activeSelf());
}

TEST_F(GiftBoxes, TheSixthVideoUnlocksTheBonusWhichSpendsSixWatches) {
    Play();
    // One short of the bonus, so that the count added by the video itself is what brings it to
    // six.
    DataStorage::Ins()->_watchCount = 5;
    Open(ItemType::Diamond);
    auto* bonus = engine::UIScript::FindNode("GiftBoxDialog/ReceiveBtn")->GetComponent<engine::Button>();
    EXPECT_FALSE(bonus->interactable());
    // The handler is called directly because the disabled button would not pass a tap on. It has
    // to check the count itself and leave the five watches alone.
    Dialog()->AdExtraClick();
    EXPECT_EQ(DataStorage::Ins()->_watchCount, 5) << "no bonus below six, whatever the button shows";

    const int32_t diamonds = Data().TotalDiamond();
    ASSERT_TRUE(engine::UIScript::Tap("GiftBoxDialog/AdBtn").clicked);
    Seconds(4);
    EXPECT_EQ(DataStorage::Ins()->_watchCount, 6);
    EXPECT_EQ(Data().TotalDiamond(), diamonds + GameData::AdReward);
    EXPECT_FALSE(Dialog()) << "the dialog closed after the video";

    // Starting from 8 tells spending from resetting: 8 - 6 leaves 2, where a reset would leave 0.
    // Two is below six again, so the button is disabled at the end.
    DataStorage::Ins()->_watchCount = 8;
    Open(ItemType::Coin);
    // The dialog of the first part has closed, so its button pointer is stale and the button is
    // looked up again in the new one.
    bonus = engine::UIScript::FindNode("GiftBoxDialog/ReceiveBtn")->GetComponent<engine::Button>();
    EXPECT_TRUE(bonus->interactable());
    ASSERT_TRUE(engine::UIScript::Tap("GiftBoxDialog/ReceiveBtn").clicked);
    EXPECT_EQ(DataStorage::Ins()->_watchCount, 2);
    // The bonus is paid in diamonds although the open dialog is a coin box.
    EXPECT_EQ(Data().TotalDiamond(), diamonds + GameData::AdReward + GameData::AdExtraReward);
    EXPECT_FALSE(bonus->interactable());
}

TEST_F(GiftBoxes, OneVideoPaysOnceForADoubleTapATicketOrALateAnswer) {
    Play();
    // A double tap: one video, one payout (diamonds: nothing else pays them meanwhile).
    ASSERT_GT(GameData::AdReward, 0);
    Open(ItemType::Diamond);
    const int32_t before = Data().TotalDiamond();
    ASSERT_TRUE(engine::UIScript::Tap("GiftBoxDialog/AdBtn").clicked);
    // The result of the second tap is left unchecked, since it does not matter whether the button
    // refuses it or the handler ignores it. The totals and the single showVideoAds call decide.
    engine::UIScript::Tap("GiftBoxDialog/AdBtn");
    Seconds(4);
    EXPECT_EQ(Data().TotalDiamond(), before + GameData::AdReward);
    EXPECT_EQ(DataStorage::Ins()->_watchCount, 1);
    EXPECT_EQ(host::PhoneHost::Current()->CallsOf("showVideoAds").size(), 1u);

    // A ticket in place of the video, tapped twice in one frame: one ticket, one payout.
    DataStorage::Ins()->SetADTicket(3);
    Open(ItemType::Love);
    const BigInteger love = Data().TotalLove();
    // Read while the dialog is still open, because paying closes it and the amount goes with it.
    const BigInteger loveAmount = Dialog()->amount();
    // No frame runs between the two calls, so the second reaches the same dialog after the first
    // has already used the ticket. The tickets go from 3 to 2, not to 1.
    Dialog()->AdClick();
    Dialog()->AdClick();
    Frames(3);
    EXPECT_EQ(DataStorage::Ins()->ADTicket(), 2);
    EXPECT_EQ(Data().TotalLove(), love + loveAmount);

    // A late answer: the dialog is gone before the video ends, and nothing is paid.
    Open(ItemType::Diamond);
    // Two tickets are left over from above, and one would be used in place of the video, so none
    // may remain before the tap.
    DataStorage::Ins()->SetADTicket(0);
    const int32_t diamonds = Data().TotalDiamond();
    ASSERT_TRUE(engine::UIScript::Tap("GiftBoxDialog/AdBtn").clicked);
    Frames(2);
    // The dialog is destroyed while the video is still running, without its close button. The 4
    // seconds after it are the same span in which the videos above were paid.
    engine::Object::Destroy(Dialog()->gameObject());
    Seconds(4);
    EXPECT_EQ(Data().TotalDiamond(), diamonds);
}

TEST_F(GiftBoxes, WorldBoxesHideInPhotoModeAndInTheTutorial) {
    Play();
    Seconds(1.2);
    ASSERT_TRUE(Box("CoinGiftBox")->isShow());
    // The flag is set before the event is raised, because the boxes react inside Trigger: the
    // checks below follow without a frame in between.
    UI::PhotoDialog::IsPhoto = true;
    UI::EventManage::PhotoModeChange.Trigger();
    EXPECT_FALSE(Box("CoinGiftBox")->isShow());
    EXPECT_FALSE(Box("LoveGiftBox")->isShow());
    // A rest that ends in photo mode leaves the box hidden.
    UI::EventManage::AdCdChange.Trigger(GameClient::EventArgs{ItemType::Coin, true});
    EXPECT_FALSE(Box("CoinGiftBox")->isShow());
    UI::PhotoDialog::IsPhoto = false;
    UI::EventManage::PhotoModeChange.Trigger();
    EXPECT_TRUE(Box("CoinGiftBox")->isShow());

    // Before the tutorial is done nothing shows either.
    GameData::IsGuideDone = false;
    // The mode itself has not changed here. The event only makes the boxes look at their
    // conditions again, now with the tutorial unfinished.
    UI::EventManage::AdBtnModChange.Trigger();
    EXPECT_FALSE(Box("CoinGiftBox")->isShow());
    UI::EventManage::AdCdChange.Trigger(GameClient::EventArgs{ItemType::Coin, true});
    EXPECT_FALSE(Box("CoinGiftBox")->isShow());
    // Put back so that the unfinished tutorial no longer counts as a reason for hiding in the part
    // below.
    GameData::IsGuideDone = true;

    // The ad-button mode hides the world's boxes.
    Data().AdBtnMode = true;
    UI::EventManage::AdBtnModChange.Trigger();
    EXPECT_FALSE(Box("CoinGiftBox")->isShow());
    EXPECT_FALSE(Box("LoveGiftBox")->isShow());
}

TEST_F(GiftBoxes, TheTutorialGiftIsFreeAndPaysOnce) {
    Play(false);
    UI::GuideMod* guide = UI::GuideMod::Ins();
    ASSERT_TRUE(guide);
    // The step is set before the dialog opens, as it decides between the free button and the video
    // button: GiftBox1 gives the free one, GiftBox the video.
    guide->CurrentGuide = UI::GuideStep::GiftBox1;
    Open(ItemType::Coin);
    EXPECT_TRUE(Shown("GiftBoxDialog/FreeBtn"));
    EXPECT_FALSE(Shown("GiftBoxDialog/AdBtn"));
    const BigInteger amount = Dialog()->amount();
    const BigInteger before = Data().TotalCoin();
    GiftBoxDialog* dialog = Dialog();
    ASSERT_TRUE(engine::UIScript::Tap("GiftBoxDialog/FreeBtn").clicked);
    // Called through the kept pointer before a frame runs, so the second click still meets the
    // dialog that has just paid.
    dialog->FreeClick();
    Frames(2);
    EXPECT_EQ(Data().TotalCoin(), before + amount);
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(DataStorage::Ins()->_watchCount, 0) << "no watch counted";
    EXPECT_FALSE(Data().AdInCd(ItemType::Coin)) << "no rest";
    EXPECT_TRUE(cdJournal_.empty());

    guide->CurrentGuide = UI::GuideStep::GiftBox;
    Open(ItemType::Coin);
    EXPECT_FALSE(Shown("GiftBoxDialog/FreeBtn"));
    EXPECT_TRUE(Shown("GiftBoxDialog/AdBtn"));
}

TEST_F(GiftBoxes, TheBoardButtonOffersATypeOutOfItsRestAndHidesWhileAllRest) {
    Play(true, true);
    Seconds(0.5);
    GiftBtn* button = engine::UIScript::FindNode("MainBoard/AdBtn")->GetComponent<GiftBtn>();
    ASSERT_TRUE(button && button->autoInit);
    EXPECT_FALSE(Box("CoinGiftBox")->isShow()) << "no world boxes in the ad-button mode";
    // An empty option means that no type is free and the button must be hidden. The helper returns
    // early then, since there is no offered type to compare with the icons.
    auto expect = [&](std::optional<ItemType> offered, const char* when) {
        EXPECT_EQ(button->FreeType(), offered) << when;
        EXPECT_EQ(button->gameObject()->activeSelf(), offered.has_value()) << when;
        if (!offered) return;
        EXPECT_EQ(button->type(), *offered) << when;
        EXPECT_EQ(button->coinIcon->activeSelf(), *offered == ItemType::Coin) << when;
        EXPECT_EQ(button->loveIcon->activeSelf(), *offered == ItemType::Love) << when;
        EXPECT_EQ(button->diamondIcon->activeSelf(), *offered == ItemType::Diamond) << when;
    };
    // The cool-down is recorded before the event is raised, so that the button already finds the
    // type resting when it picks a new one.
    auto rest = [&](ItemType type) {
        Data().AddAdCd(type);
        UI::EventManage::AdCdChange.Trigger(GameClient::EventArgs{type, false});
    };
    expect(ItemType::Coin, "nothing rests");
    rest(ItemType::Coin);
    expect(ItemType::Love, "coins rest");
    rest(ItemType::Love);
    expect(ItemType::Diamond, "coins and love rest");
    rest(ItemType::Diamond);
    expect(std::nullopt, "all rest");
    // All three rests began at practically the same moment. After 181 seconds coins are free, yet
    // resting them again hides the button, so love and diamonds are still in their rests: those
    // last longer than the coins' one.
    Seconds(181);
    expect(ItemType::Coin, "the coins' rest ended first");
    rest(ItemType::Coin);
    expect(std::nullopt, "all rest again");
}

TEST_F(GiftBoxes, TheBoardButtonStaysHiddenInWorldBoxModeWhateverTheRestsDo) {
    Play(true, true);
    Seconds(0.5);
    GiftBtn* button = engine::UIScript::FindNode("MainBoard/AdBtn")->GetComponent<GiftBtn>();
    // The button must be visible at first, otherwise the hidden checks below would pass without
    // the mode change doing anything.
    ASSERT_TRUE(button->gameObject()->activeSelf());
    // Back to the world's boxes: a cool-down change that leaves a type free must not bring it back.
    Data().AddAdCd(ItemType::Coin);
    Data().AdBtnMode = false;
    UI::EventManage::AdBtnModChange.Trigger();
    EXPECT_FALSE(button->gameObject()->activeSelf());
    // Coins rest but love and diamonds are free, so the button would have a type to offer. The
    // world-box mode has to win over that.
    UI::EventManage::AdCdChange.Trigger(GameClient::EventArgs{ItemType::Coin, false});
    EXPECT_FALSE(button->gameObject()->activeSelf());
    Seconds(181);  // the coins' rest ends
    EXPECT_FALSE(button->gameObject()->activeSelf());
    Data().AdBtnMode = true;
    UI::EventManage::AdBtnModChange.Trigger();
    EXPECT_TRUE(button->gameObject()->activeSelf());
}

}  // namespace
