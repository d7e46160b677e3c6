// The festival: its switch showing the board's button, its data made a second after the clock
// starts, candy and offers stored at once and back after a restart, the rows' prices and sold-out
// rows, the exchange's refusals and the board's dot.
#include <gtest/gtest.h>

#include <string>

#include "activities/festival/ChrActivityDialog.h"
#include "activities/festival/ChristmasMod.h"
#include "activities/festival/ModNewYear.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/CommonTip.h"
#include "game/data/DataConfig.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"

namespace {

using UI::ChristmasData;
using UI::ChristmasMod;
using Prefs = Plume::Security::PlayerPrefsAES;

// The first number is exactly 20458 days of 86400 s, so the clock stands at 10:00 UTC and kNow /
// 86400 gives day 20458, hours away from a day change.
constexpr int64_t kNow = 1767571200 + 10 * 3600;

class Festival : public testing_support::GameTest {
protected:
    // The flag is static and would outlive the test, so it is cleared before the base class tears
    // the game down.
    void TearDown() override {
        UI::GameData::IsGuideDone = false;
        GameTest::TearDown();
    }
    // Boots a park with the given candy in store. Each pair in bought is a row and the number of
    // offers already taken from it.
    void Play(int32_t candy, std::initializer_list<std::pair<int, int>> bought = {}) {
        {
            // The inner block ends the saved game's life before the boot, so everything is in the
            // store by the time the game reads it.
            testing_support::SavedGame saved(dataDir());
            saved.GuideDone().LastDay(kNow / 86400);
            Prefs::SetInt(ChristmasData::kCandyKey, candy);
            for (const auto& [row, n] : bought) Prefs::SetInt(ChristmasData::kRowKeyPrefix + std::to_string(row), n);
        }
        // The clock counts in milliseconds and has to be set before the boot, on the same day as
        // the saved last day.
        engine::Clock::UseSimulated(kNow * 1000, 0);
        BootToBoard();
        // The festival's data appears a second after the clock starts. Two seconds leave room for
        // that, and Data() may be used from here on.
        Seconds(2);
    }
    // Dereferences without a check, so it may be called only once the data exists.
    static ChristmasData& Data() { return *ChristmasMod::Data(); }
    static std::string Text(const std::string& path) {
        engine::GameObject* node = engine::UIScript::FindNode(path);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("<none>");
    }
    static engine::Color Colour(const std::string& path) {
        return engine::UIScript::FindNode(path)->GetComponent<engine::Text>()->color();
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* node = engine::UIScript::FindNode(path);
        return node && node->activeInHierarchy();
    }
    // A tip that is hidden again counts as no toast, so an old message is not taken for a new one.
    static std::string Toast() {
        UI::CommonTip* tip = UI::CommonTip::Ins();
        return tip && tip->content && tip->gameObject()->activeInHierarchy() ? tip->content->text() : std::string();
    }
    static bool Tap(const std::string& path) { return engine::UIScript::Tap(path).clicked; }
    static std::string T(const char* key) { return Plume::Localization::LocalizedUtil::T(key); }
    // Prices and rewards are read from the shipped table, so the tests hold when its numbers
    // change.
    static const UI::AcExchangeData& Table() { return *UI::DataConfig::Ins()->GetAcExchangeDataChr(); }
};

TEST_F(Festival, WithNoCandyEveryPriceIsRedAndTheBoardsDotIsOff) {
    Play(0);
    ASSERT_NE(ChristmasMod::Data(), nullptr);
    EXPECT_TRUE(Data().IsChristmasStart());
    EXPECT_TRUE(Shown("MainBoard/Btns/FestivalBtn"));
    EXPECT_FALSE(Shown("MainBoard/Btns/FestivalBtn/RedPoint"));
    ASSERT_TRUE(Tap("MainBoard/Btns/FestivalBtn"));
    Frames(2);
    ASSERT_TRUE(Shown("ChrActivityDialog"));
    EXPECT_EQ(Text("ChrActivityDialog/Candy/Count"), "\u00d7 0");
    for (int row = 0; row < 4; ++row) {
        const engine::Color c = Colour("ChrActivityDialog/Rows/Row" + std::to_string(row) + "/Price/Num");
        EXPECT_FLOAT_EQ(c.r, 1);
        EXPECT_FLOAT_EQ(c.g, 0.2f);
    }
    // Candy from the world's button lights the dot at the board's next check.
    for (int i = 0; i < Table().data.at(1)[0].right; ++i) Data().CandyAdd();
    // The dialog is still open and follows the candy without being shown again.
    EXPECT_EQ(Text("ChrActivityDialog/Candy/Count"), "\u00d7 " + std::to_string(Table().data.at(1)[0].right));
    // The candy now equals the price of row 1's first offer, and an exact match is enough to
    // exchange.
    EXPECT_TRUE(UI::ChrActivityDialog::CanExchange());
}

TEST_F(Festival, ARowIsBoughtOfferByOfferThenSoldOutAndACountIsStoredWithTheCandyAtOnce) {
    Play(1000);
    const auto& offers = Table().data.at(2);
    // Two offers mean that the third tap below meets a sold-out row.
    ASSERT_EQ(offers.size(), 2u);
    UI::ChrActivityDialog::Show();
    Frames(2);
    int raised = 0;
    GameClient::EventListener counter([&](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) { ++raised; });
    UI::EventManage::CandyNumChange.Register(counter);
    const UI::BigInteger love = UI::GameData::Ins()->TotalLove();
    ASSERT_TRUE(Tap("ChrActivityDialog/Rows/Row2/Btn"));
    // One purchase raises the event exactly once.
    EXPECT_EQ(raised, 1);
    // In an offer, right is the price in candy and left the love received: a price of 30 would
    // leave 970.
    EXPECT_EQ(Data().CandyNum(), 1000 - offers[0].right);
    EXPECT_EQ(Data().GetChrRewardGet(2), 1);
    EXPECT_EQ(UI::GameData::Ins()->TotalLove(), love + offers[0].left);
    // Written at once: the store holds the candy and the counter together.
    EXPECT_EQ(Prefs::GetInt(ChristmasData::kCandyKey, -1), Data().CandyNum());
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(Prefs::GetInt(std::string(ChristmasData::kRowKeyPrefix) + "2", -1), 1);
    ASSERT_TRUE(Tap("ChrActivityDialog/Rows/Row2/Btn"));
    EXPECT_EQ(Data().CandyNum(), 1000 - offers[0].right - offers[1].right);
    EXPECT_EQ(Text("ChrActivityDialog/Rows/Row2/Price/Num"), "\u00d799");
    EXPECT_EQ(Text("ChrActivityDialog/Rows/Row2/Price/Label"), T("KEEPACPANNEL3SET_INIT_1"));
    // Kept to show that the refused tap takes no candy.
    const int32_t candy = Data().CandyNum();
    ASSERT_TRUE(Tap("ChrActivityDialog/Rows/Row2/Btn"));
    EXPECT_EQ(Toast(), T("KEEPACTIVITYDIALOG_GETPANDAINMAIN"));
    EXPECT_EQ(Data().CandyNum(), candy);
    // The listener refers to a local counter, so it is taken off the shared event before the test
    // goes on.
    UI::EventManage::CandyNumChange.Remove(counter);

    // Too little candy, and a row that does not exist.
    Data().SetCandyNum(0);
    // Nothing has been bought from row 3, so the refusal can only come from the missing candy.
    ASSERT_TRUE(Tap("ChrActivityDialog/Rows/Row3/Btn"));
    EXPECT_EQ(Toast(), T("tangguobuzu"));
    EXPECT_EQ(Data().GetChrRewardGet(3), 0);
    // Rows run from 0 to 3. An unknown row answers -1, distinct from the 0 of a row with nothing
    // bought.
    EXPECT_EQ(Data().GetChrRewardGet(4), -1);
    EXPECT_FALSE(Data().ChrRewardGetAdd(-1));
}

TEST_F(Festival, CandyAndCountersComeBackAfterARestartAndNegativeCountersReadAsZero) {
    Play(7, {{0, 1}, {1, -4}});
    EXPECT_EQ(Data().CandyNum(), 7);
    EXPECT_EQ(Data().GetChrRewardGet(0), 1);
    EXPECT_EQ(Data().GetChrRewardGet(1), 0);
    // Running the fixture's own teardown and setup again stands in for closing and reopening the
    // game within one test.
    TearDown();
    SetUp();
    // The data is made again a second after the clock starts.
    {
        testing_support::SavedGame saved(dataDir());
        saved.GuideDone().LastDay(kNow / 86400);
        // A different amount from the first run's 7, so a value left over in memory could not pass
        // for the stored one.
        Prefs::SetInt(ChristmasData::kCandyKey, 9);
    }
    engine::Clock::UseSimulated(kNow * 1000, 0);
    Boot();
    // Right after the boot there is no data yet, and the check for the board's dot has to answer
    // false instead of reading through the null pointer.
    EXPECT_EQ(ChristmasMod::Data(), nullptr);
    EXPECT_FALSE(UI::ChrActivityDialog::CanExchange());
    Seconds(1.5);
    ASSERT_NE(ChristmasMod::Data(), nullptr);
    EXPECT_EQ(Data().CandyNum(), 9);
}

}  // namespace
