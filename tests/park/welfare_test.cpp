// The welfare dialog, its time cards, golden keys and confirm dialogs, the video goods and the free
// coin box, played on the booted game with the simulated phone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIScript.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/EventManage.h"
#include "game/data/DataStorage.h"
#include "game/data/EconomyHooks.h"
#include "game/data/GameData.h"
#include "game/data/TimeUtil.h"
#include "game/shop/FreeCoinBox.h"
#include "game/shop/GoodItemAD.h"
#include "game/shop/GoodItemADXian.h"
#include "game/shop/ShopDialog.h"
#include "game/shop/WelfareDialog.h"
#include "engine/core/Clock.h"
#include "engine/services/PlayerPrefs.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/animals/AnimalPlayController.h"
#include "world/animals/ModAnimals.h"

using engine::UIScript;
using UI::BigInteger;
using UI::DataStorage;
using UI::GameData;
using UI::ItemType;

namespace {

// Tests tap widgets by their path, let simulated time pass and read the labels and balances back.
// The land income is replaced by a fixed rate so that each payout is a plain number of seconds.
class Welfare : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot();
        // Boot can return before these three exist, and the helpers below dereference them
        // unchecked, so SetUp waits for all of them.
        ASSERT_TRUE(RunUntil([] { return GameData::Ins() && UI::ModMenu::Ins() && DataStorage::Ins(); }));
        Frames(2);
        // One coin a second of land income.
        UI::EconomyHooks::EarningByTime = [](int64_t seconds, double) { return BigInteger(seconds); };
    }
    void TearDown() override {
        // The hook is global state holding this fixture's lambda, so it is put back before the
        // game is torn down.
        UI::EconomyHooks::Reset();
        GameTest::TearDown();
    }
    static std::string TextOf(std::string_view path) {
        engine::GameObject* node = UIScript::FindNode(path);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    // Looks at the whole chain of parents: a node that is active itself but lies in a hidden
    // dialog is not shown. A missing node counts as hidden.
    static bool Shown(std::string_view path) {
        engine::GameObject* node = UIScript::FindNode(path);
        return node && node->activeInHierarchy();
    }
    // The two frames let the dialog be laid out before a test reads or taps it.
    static void Open() {
        UI::WelfareDialog::Show();
        Frames(2);
    }
    // Fetched on each call, because one test boots a second game and a kept reference would point
    // into the first.
    static GameData& data() { return *GameData::Ins(); }
    static DataStorage& storage() { return *DataStorage::Ins(); }
};

TEST_F(Welfare, ShowsTheKeysAndTicketsHeldAndFollowsThem) {
    Open();
    // The label is keys held over keys one opening needs: 0 of 1 here.
    EXPECT_EQ(TextOf("WelfareDialog/Counts/Keys"), "0/1");
    EXPECT_EQ(TextOf("WelfareDialog/Counts/Tickets"), "0");
    EXPECT_TRUE(Shown("WelfareDialog/AdCoin/AD/Icon/Video"));
    storage().SetADTicket(2);
    Frames(1);
    EXPECT_EQ(TextOf("WelfareDialog/Counts/Tickets"), "2");
    // Every video badge now shows the ticket.
    EXPECT_TRUE(Shown("WelfareDialog/AdCoin/AD/Icon/Ticket"));
    EXPECT_FALSE(Shown("WelfareDialog/AdCoin/AD/Icon/Video"));
    // No frame passes before the next check, so the badge has to change back within this call.
    storage().SetADTicket(0);
    EXPECT_TRUE(Shown("WelfareDialog/AdDiamond/AD/Icon/Video"));
    // No key: the golden box does not open.
    UIScript::Tap("WelfareDialog/GoldBox");
    // The balance must stay at 0 and not go negative.
    EXPECT_EQ(storage().GoldenKey(), 0);
}

// The two cases lie on both sides of the price: with exactly AdReward diamonds the card is bought,
// with one less it is refused.
TEST_F(Welfare, ATimeCardPaysTheIncomeShownAtOpeningOnceAndClosesOnlyItself) {
    struct Case {
        const char* name;
        int32_t diamonds;
        bool bought;
    };
    const Case cases[] = {{"exact price", GameData::AdReward, true}, {"one short", GameData::AdReward - 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ChangeDiamond adds a difference, so the present balance is subtracted to land on the
        // exact amount wanted.
        data().ChangeDiamond(c.diamonds - data().TotalDiamond());
        Open();
        ASSERT_TRUE(UIScript::Tap("WelfareDialog/TimeTicketItem0").clicked);
        Frames(2);
        EXPECT_EQ(TextOf("TimeTicketGetConfirmDialog/Head"), "0.5h");
        // Half an hour is 1800 s at one coin each, shown as "1.80a".
        EXPECT_EQ(TextOf("TimeTicketGetConfirmDialog/Amount"), "1.80a");
        // The income rises after the dialog opened: the card still pays what it showed.
        UI::EconomyHooks::EarningByTime = [](int64_t seconds, double) { return BigInteger(seconds * 2); };
        // Read after the income was doubled: a card that worked out its pay anew would give 3600
        // instead of 1800.
        const BigInteger coins = data().TotalCoin();
        UIScript::Tap("TimeTicketGetConfirmDialog/ConfirmBtn");
        // A second tap with no frame between, before the dialog has had time to go away, must not
        // pay again.
        UIScript::Tap("TimeTicketGetConfirmDialog/ConfirmBtn");
        Frames(2);
        EXPECT_EQ(data().TotalCoin(), c.bought ? coins + BigInteger(1800) : coins);
        EXPECT_EQ(data().TotalDiamond(), c.bought ? 0 : c.diamonds);
        // A refused purchase leaves its confirm dialog open, a successful one closes it; the
        // welfare dialog below stays in both cases.
        EXPECT_EQ(Shown("TimeTicketGetConfirmDialog"), !c.bought);
        EXPECT_TRUE(Shown("WelfareDialog"));
        // Back to one coin a second, or the next case would open its card at the doubled income.
        UI::EconomyHooks::EarningByTime = [](int64_t seconds, double) { return BigInteger(seconds); };
        while (UI::ModMenu::Ins()->TopPageGroupCount() > 1) UI::ModMenu::Ins()->Back(true);
        Frames(2);
    }
}

TEST_F(Welfare, ThreeKeysBoughtShowUnderTheirConfirmDialog) {
    // The three keys cost exactly this sum, which is why the balance is 0 at the end.
    data().ChangeDiamond(10 * GameData::AdReward);
    Open();
    ASSERT_TRUE(UIScript::Tap("WelfareDialog/GoldKeyItem1").clicked);
    Frames(2);
    UIScript::Tap("GoldenKeyGetConfirmDialog/ConfirmBtn");
    // Read straight after the tap with no frame between: the counter below the confirm dialog
    // follows the purchase at once.
    EXPECT_EQ(TextOf("WelfareDialog/Counts/Keys"), "3/1");
    EXPECT_EQ(storage().GoldenKey(), 3);
    EXPECT_EQ(data().TotalDiamond(), 0);
    Frames(2);
    EXPECT_TRUE(Shown("WelfareDialog"));
    // A key opens the golden box.
    UIScript::Tap("WelfareDialog/GoldBox");
    EXPECT_EQ(storage().GoldenKey(), 2);
}

TEST_F(Welfare, AVideoTileRestsForItsTypesCoolDownAndFreezes4SecondsAfter) {
    Open();
    int raised = 0;
    // Counts only the events that name coins with a false flag. The size is tested before the
    // casts, which would throw on a payload of another shape.
    GameClient::EventListener listener([&](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& a) {
        if (a && a->size() == 2 && std::any_cast<ItemType>((*a)[0]) == ItemType::Coin && !std::any_cast<bool>((*a)[1]))
            ++raised;
    });
    UI::EventManage::AdCdChange.Register(listener);
    const BigInteger coins = data().TotalCoin();
    ASSERT_TRUE(UIScript::Tap("WelfareDialog/AdCoin/AD").clicked);
    UIScript::Tap("WelfareDialog/AdCoin/AD");  // a second tap while the video plays
    // Longer than the simulated video, so its reward has been paid and the rest has begun.
    Seconds(3.5);
    // Equal to 1200 s of the fixed income, paid once despite the two taps.
    EXPECT_EQ(data().TotalCoin(), coins + BigInteger(1200));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(storage()._watchCount, 1);
    EXPECT_EQ(TextOf("WelfareDialog/AdCoin/AD/Label"), "00:03:00");
    Seconds(60);
    const std::string left = TextOf("WelfareDialog/AdCoin/AD/Label");
    // The positions cut out below exist only in a label like "00:02:00"; a shorter text such as
    // "Free" would make substr throw.
    ASSERT_EQ(left.size(), 8u) << left;
    // Minutes are at position 3 and seconds at 6: "00:02:00" gives 2 * 60 + 0 = 120, the 180 s
    // rest less the 60 s passed, give or take 2.
    EXPECT_NEAR(std::stoi(left.substr(3, 2)) * 60 + std::stoi(left.substr(6, 2)), 120, 2) << left;
    // 60 + 126 = 186 s is past the rest of 180 s and the 4 s of refreshing after it.
    Seconds(126);
    EXPECT_EQ(TextOf("WelfareDialog/AdCoin/AD/Label"), "Free");
    auto* tile = UIScript::FindNode("WelfareDialog/AdCoin")->GetComponent<UI::GoodItemAD>();
    // A marker the tile would overwrite on its next refresh, so finding it unchanged after 2 s
    // proves that the refreshing has ended.
    tile->Count->SetText("frozen");
    Seconds(2);
    EXPECT_EQ(tile->Count->text(), "frozen") << "no refresh once the rest is over by more than 4 s";
    // The listener refers to a local counter, so it has to go before the test ends.
    UI::EventManage::AdCdChange.Remove(listener);
}

TEST_F(Welfare, LimitedTilesSpendTheirDailyUses) {
    // One use left, so a single video exhausts the tile.
    storage().shopAdFishingTimes = 1;
    Open();
    ASSERT_TRUE(UIScript::Tap("WelfareDialog/AdFish/AD").clicked);
    Seconds(3.5);
    EXPECT_EQ(storage().shopAdFishingTimes, 0);
    EXPECT_FALSE(Shown("WelfareDialog/AdFish/AD/Label"));
    EXPECT_EQ(storage()._watchCount, 1);
    UIScript::Tap("WelfareDialog/AdFish/AD");  // exhausted
    Seconds(3.5);
    // Still 1: the tap on the exhausted tile played no video that counted.
    EXPECT_EQ(storage()._watchCount, 1);
    // A new day while shown brings the uses back.
    storage().InitData();
    UI::EventManage::NewDay.Trigger();
    EXPECT_TRUE(Shown("WelfareDialog/AdFish/AD/Label"));
    EXPECT_NE(TextOf("WelfareDialog/AdFish/Uses").find(std::to_string(storage().shopAdFishingTimes)), std::string::npos);

    // Power: no play area grants nothing; at full power a watched video grants and spends nothing.
    const int32_t uses = storage().shopAdAnimalIntPower;
    UIScript::Tap("WelfareDialog/AdPower/AD");
    Seconds(3.5);
    EXPECT_EQ(storage().shopAdAnimalIntPower, uses);
    engine::GameObject* area = engine::GameObject::Create("PlayArea");
    auto* play = engine::GameObject::Create("Play")->AddComponent<UI::AnimalPlayController>();
    // Gives the controller an area to play in, the condition missing in the attempt above.
    play->centerland = engine::Ref<engine::GameObject>(area);
    UI::ModAnimals::Ins()->SetPowerValue(100);
    UIScript::Tap("WelfareDialog/AdPower/AD");
    Seconds(3.5);
    EXPECT_EQ(storage().shopAdAnimalIntPower, uses);
    // Neither of the two power videos granted anything, so neither was counted.
    EXPECT_EQ(storage()._watchCount, 1);
    UI::ModAnimals::Ins()->SetPowerValue(20);
    UIScript::Tap("WelfareDialog/AdPower/AD");
    Seconds(3.5);
    EXPECT_EQ(storage().shopAdAnimalIntPower, uses - 1);
    // A granted video adds 50: 20 becomes 70, and one daily use is spent.
    EXPECT_FLOAT_EQ(UI::ModAnimals::Ins()->PowerValue(), 70);
}

TEST_F(Welfare, TheFreeBoxRestsAfterAVideoAlsoWhileAway) {
    Open();
    auto* box = UIScript::FindNode("WelfareDialog/FreeCoinBox")->GetComponent<UI::FreeCoinBox>();
    EXPECT_TRUE(Shown("WelfareDialog/FreeCoinBox/Ready")) << "nothing stored: ready";
    const BigInteger coins = data().TotalCoin();
    ASSERT_TRUE(UIScript::Tap("WelfareDialog/FreeCoinBox").clicked);
    Seconds(3.5);
    EXPECT_EQ(data().TotalCoin(), coins + BigInteger(1200));
    EXPECT_EQ(storage()._watchCount, 0) << "the box adds nothing to the watch counter";
    EXPECT_FALSE(Shown("WelfareDialog/FreeCoinBox/Ready"));
    // The countdown is already a little below ten minutes, as some of the 3.5 s passed after the
    // video ended.
    EXPECT_EQ(TextOf("WelfareDialog/FreeCoinBox/LeftTime").substr(0, 3), "09:");
    EXPECT_FALSE(box->gameObject()->GetComponent<engine::Button>()->interactable());
    // 4 s shown, 3 s away.
    box->SetLeftTime(10);
    Seconds(4);
    UI::ModMenu::Ins()->Back(true);
    Frames(1);
    Seconds(3);
    Open();
    // Looked up again, because the pointer from before belongs to the dialog that was closed.
    box = UIScript::FindNode("WelfareDialog/FreeCoinBox")->GetComponent<UI::FreeCoinBox>();
    EXPECT_NEAR(box->LeftTime(), 3, 0.1);
}

// A save from before the box kept its end: the rest left and the time it was put away.
TEST_F(Welfare, AnOlderSavesFreeBoxCountsNoTimeBackwardsAndCutsItsRest) {
    struct Case {
        const char* name;
        float left;
        int64_t leftAgo;  // seconds since it was put away (negative: the clock went back)
        float expected;
    };
    // Time that seems to run backwards counts as none, so 5 stays 5. A rest above a full one and
    // one that is no number both become the full 10. Being away too long goes below zero, 5 - 100
    // = -95, and is not cut off at 0.
    const Case cases[] = {
        {"clock set back 60 s", 5, -60, 5},
        {"rest beyond a full one", 5000, 0, 10},
        {"not a number", std::nanf(""), 0, 10},
        {"away longer than the rest", 5, 100, -95},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = engine::GameObject::Create("Box");
        // Inactive while the keys and stored values are put in place; activating it below is what
        // makes the box read them.
        go->SetActive(false);
        auto* box = go->AddComponent<UI::FreeCoinBox>();
        // A key of its own for each case, so that no case reads what an earlier box stored.
        box->save_key = "TestBox" + std::to_string(++n);
        box->last_leave_save_key = box->save_key + "Leave";
        Plume::Security::PlayerPrefsAES::SetFloat(box->save_key, c.left);
        // A negative leftAgo puts the record in the future: -60 means it was put away 60 s from
        // now.
        box->SetLeaveTimeRecord(UI::TimeUtil::Timestamp() - c.leftAgo);
        go->SetActive(true);
        // The record is in whole seconds, so the result may be off by up to one.
        EXPECT_NEAR(box->LeftTime(), c.expected, 1.01);
        engine::Object::Destroy(go);
        Frames(1);
    }
}

TEST_F(Welfare, TheFreeBoxKeepsItsRestThroughAKillAndAClockSetBackAndPutRight) {
    Open();
    ASSERT_TRUE(UIScript::Tap("WelfareDialog/FreeCoinBox").clicked);
    Seconds(3.5);
    auto* box = UIScript::FindNode("WelfareDialog/FreeCoinBox")->GetComponent<UI::FreeCoinBox>();
    const float rest = box->LeftTime();
    // A rest near zero would let the comparisons below pass within their 2 s tolerance even if the
    // rest were lost.
    ASSERT_GT(rest, 10);
    // A periodic save, then a kill with the dialog open: a second game on what lies on disk.
    engine::PlayerPrefs::Save();
    const std::filesystem::path killed = dataDir() / "killed";
    // Copied while the dialog is still open, so nothing the box might store on closing can be in
    // the copy.
    testing_support::SavedGame::CopyStoreFiles(dataDir(), killed);
    // The first game must be gone before the second starts. The prefs and the data directory are
    // then pointed at the copy, and only after that does Boot read them.
    host::PhoneHost::Uninstall();
    ResetProcess();
    engine::PlayerPrefs::Open(killed / "prefs.sqlite");
    Set("data-dir", killed.string());
    Boot();
    ASSERT_TRUE(RunUntil([] { return GameData::Ins() && UI::ModMenu::Ins() && DataStorage::Ins(); }));
    Frames(2);
    Open();
    EXPECT_FALSE(Shown("WelfareDialog/FreeCoinBox/Ready")) << "the box still rests";
    box = UIScript::FindNode("WelfareDialog/FreeCoinBox")->GetComponent<UI::FreeCoinBox>();
    EXPECT_NEAR(box->LeftTime(), rest, 2.0);

    // The clock set back an hour while the box is shown, then put right: the rest is as it was.
    const int64_t now = engine::Clock::UnixMilliseconds();
    // One hour back in milliseconds. Counted to a fixed end, the rest would now be an hour longer,
    // so it is held to cycle_time.
    engine::Clock::UseSimulated(now - 3600 * 1000);
    Frames(2);
    EXPECT_LE(box->LeftTime(), box->cycle_time) << "a clock set back lengthens the rest up to a full one";
    // The dialog is closed while the clock is still wrong, so whatever is stored on leaving is
    // stored under the wrong time.
    UI::ModMenu::Ins()->Back(true);
    Frames(1);
    engine::Clock::UseSimulated(now);
    Open();
    box = UIScript::FindNode("WelfareDialog/FreeCoinBox")->GetComponent<UI::FreeCoinBox>();
    // The old rest returns, so the lengthened value shown under the wrong clock did not replace
    // the real one.
    EXPECT_NEAR(box->LeftTime(), rest, 2.0);
    EXPECT_FALSE(Shown("WelfareDialog/FreeCoinBox/Ready"));
}

TEST_F(Welfare, ATicketAtTheFreeBoxPaysAtOnceAndRestsIt) {
    storage().SetADTicket(1);
    Open();
    const BigInteger coins = data().TotalCoin();
    UIScript::Tap("WelfareDialog/FreeCoinBox");
    // A single frame is too short for a video: the ticket pays in its place.
    Frames(1);
    EXPECT_EQ(data().TotalCoin(), coins + BigInteger(1200));
    EXPECT_EQ(storage().ADTicket(), 0);
    EXPECT_FALSE(Shown("WelfareDialog/FreeCoinBox/Ready"));
}

TEST_F(Welfare, AVideoAnsweredAfterItsDialogClosedGrantsNothing) {
    Open();
    const int32_t diamonds = data().TotalDiamond();
    ASSERT_TRUE(UIScript::Tap("WelfareDialog/AdDiamond/AD").clicked);
    Seconds(1);
    // Closes the dialog one second into the video; the 3 s that follow take it past its end, so
    // the answer arrives with no dialog to receive it.
    UI::ModMenu::Ins()->Back(true);
    Seconds(3);
    EXPECT_EQ(data().TotalDiamond(), diamonds);
    EXPECT_EQ(storage()._watchCount, 0);
}

TEST_F(Welfare, TheShopsBonusPaysOnlyFromSixWatchedVideos) {
    // One short of the six the bonus asks for.
    storage()._watchCount = 5;
    UI::ShopDialog::Show();
    Frames(2);
    EXPECT_TRUE(storage().isinshop);
    EXPECT_EQ(TextOf("ShopDialog/Bonus/Count"), "5/6");
    const int32_t diamonds = data().TotalDiamond();
    EXPECT_FALSE(UIScript::Tap("ShopDialog/Bonus/ReceiveBtn").clicked);
    // The button's state can lag the counter; the tap checks it again.
    auto* dialog = UIScript::FindNode("ShopDialog")->GetComponent<UI::ShopDialog>();
    // Calls the handler directly, past the button that refused the tap, so its own check of the
    // counter has to hold.
    dialog->AdExtraClick();
    EXPECT_EQ(data().TotalDiamond(), diamonds);
    // A diamond video from the shop's own tile raises the counter to 6.
    ASSERT_TRUE(UIScript::Tap("ShopDialog/AdDiamond/AD").clicked);
    Seconds(3.5);
    EXPECT_EQ(storage()._watchCount, 6);
    EXPECT_EQ(TextOf("ShopDialog/Bonus/Count"), "6/6");
    ASSERT_TRUE(UIScript::Tap("ShopDialog/Bonus/ReceiveBtn").clicked);
    // Claiming sets the counter back to 0, so the next bonus needs six new videos.
    EXPECT_EQ(storage()._watchCount, 0);
    // AdReward comes from the sixth video and AdExtraReward from the bonus.
    EXPECT_EQ(data().TotalDiamond(), diamonds + GameData::AdReward + GameData::AdExtraReward);
    UI::ModMenu::Ins()->Back(true);
    Frames(2);
    // The flag follows the dialog: set while the shop is open, cleared once it closes.
    EXPECT_FALSE(storage().isinshop);
}

}  // namespace
