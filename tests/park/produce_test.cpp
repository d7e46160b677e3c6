// The production technologies in a booted game: neutral gains at level 0, the price of the top level,
// the top itself, and the events a bought level raises, through the technology dialog's cells.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "foundation/modules/BaseModJson.h"
#include "game/lands/ShippedTable.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/ui/CommonTip.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/produce/ProduceItem.h"
#include "game/produce/ProduceMod.h"
#include "game/produce/TechnologyDialog.h"
#include "support/GameTest.h"

using namespace UI;

namespace {

// Boots the game to its board before each case, so the technology module, the balances and the
// dialog are the live ones. Cases buy levels either straight through the model or by clicking a
// cell, then read back level, gain, price, balance and events. Everything goes through shared
// singletons, so a case that buys through a cell funds the player first, then opens the dialog and
// lets frames pass, and then asks for the cell.
class Technologies : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        BootToBoard();
        ASSERT_TRUE(ProduceMod::Ins() && ProduceMod::Ins()->IsLoad());
    }
    // Find's result is dereferenced, so the type must have a record. The reference is to the
    // module's own record: setting Level through it changes the running game.
    static ProduceInfo& Info(ProduceType type) { return *ProduceMod::Ins()->Find(type); }
    // A live cell of the open dialog, showing the technology of `type`.
    static ProduceItem& Cell(ProduceType type) {
        engine::GameObject* content = engine::UIScript::FindNode("TechnologyDialog/List/ViewPort/Content");
        EXPECT_TRUE(content);
        ProduceItem* cell = content->GetComponentInChildren<ProduceItem>();
        EXPECT_TRUE(cell);
        // The cell is rebound whatever it showed before, so a later call may hand back the same
        // object showing another type. The std::any has to hold a ProduceInfo pointer, not a copy
        // of the record.
        cell->UpdateCell(nullptr, std::any(&Info(type)));
        return *cell;
    }
    static void Rich() {
        GameData::Ins()->ChangePower(100000);
        GameData::Ins()->ChangeDiamond(100000);
    }
    // Counts a named event's dispatches while it lives.
    struct Counter {
        explicit Counter(const GameClient::ClientEvent& e, std::function<void()> also = {}) : event(e) {
            // The listener captures this, so a Counter must stay where it was built. The extra
            // callback runs inside the dispatch, which lets a case look at the game as it is at
            // that very moment.
            listener = GameClient::EventListener([this, also](const GameClient::ClientEvent&, const auto&) {
                ++count;
                if (also) also();
            });
            event.Register(listener);
        }
        // Removal needs the stored listener, which is why it is kept as a member. Left registered,
        // it would write to a dead Counter on the next dispatch.
        ~Counter() { event.Remove(listener); }
        const GameClient::ClientEvent& event;
        GameClient::EventListener listener;
        int count = 0;
    };
};

}  // namespace

TEST_F(Technologies, LevelZeroIsNeutral) {
    for (ProduceInfo* info : ProduceMod::Ins()->ProduceInfos()) {
        EXPECT_EQ(info->Level, 0);
        EXPECT_EQ(info->GetGain(), 0.0f);
        // The flag picks the direction: true gives 1 + gain, false gives 1 - gain. At gain 0 both
        // are exactly 1, so plain equality works on the floats.
        EXPECT_EQ(ProduceMod::GetFinalGain(info->Data.type(), true), 1.0f);
        EXPECT_EQ(ProduceMod::GetFinalGain(info->Data.type(), false), 1.0f);
        EXPECT_FALSE(info->Des().empty());
    }
    // The gain text names the top gain and the current one: 100% and 0% for land earnings.
    const std::string text = Info(ProduceType::LandEarning).GainDes();
    EXPECT_NE(text.find("100%"), std::string::npos) << text;
    EXPECT_NE(text.find("0%"), std::string::npos) << text;
    EXPECT_EQ(ProduceMod::Ins()->ProduceInfos().size(), 10u);
}

TEST_F(Technologies, TheLastLevelCostsTheLastRowAndTheTopRefuses) {
    Rich();
    ProduceInfo& info = Info(ProduceType::EvolveCost);
    // Setting the level directly skips the earlier purchases. The price of the next level is the
    // row at the current level, so the last purchase uses row MaxLevel - 1.
    info.Level = ProduceData::MaxLevel - 1;
    const Item last = info.Data.GetUpCost(ProduceData::MaxLevel - 1);
    EXPECT_EQ(info.UpCost().Amount, last.Amount);
    EXPECT_EQ(info.UpCost().Type, last.Type);
    const int32_t diamonds = GameData::Ins()->TotalDiamond();
    EXPECT_EQ(info.Upgrade(), OperateState::CanDo);
    EXPECT_EQ(GameData::Ins()->TotalDiamond(), diamonds - last.Amount);
    EXPECT_TRUE(info.IsMaxLevel());
    EXPECT_FLOAT_EQ(ProduceMod::GetFinalGain(ProduceType::EvolveCost, false), 1.0f - info.Data.MaxGain);
    // At the top, Upgrade refuses without taking payment: the balance below is the same as after
    // the one purchase.
    EXPECT_EQ(info.Upgrade(), OperateState::Max);
    EXPECT_EQ(GameData::Ins()->TotalDiamond(), diamonds - last.Amount);

    // Its cell shows the top mark and no price.
    TechnologyDialog::Show();
    Frames(2);
    ProduceItem& cell = Cell(ProduceType::EvolveCost);
    EXPECT_TRUE(cell.maxMark->activeSelf());
    EXPECT_FALSE(cell.upBtn->activeSelf());
}

TEST_F(Technologies, ShortItemsRefuseAndChangeNothing) {
    ProduceInfo& info = Info(ProduceType::OfflineTimeGain);
    // The refusal rests on a new game holding no power, so this case must not call Rich.
    ASSERT_EQ(GameData::Ins()->TotalPower(), 0);
    EXPECT_EQ(info.Upgrade(), OperateState::NotEnough);
    EXPECT_EQ(info.Level, 0);
    // Through the cell: the shortage tip.
    TechnologyDialog::Show();
    Frames(2);
    Cell(ProduceType::OfflineTimeGain).OnClick();
    ASSERT_TRUE(CommonTip::Ins());
    EXPECT_EQ(CommonTip::Ins()->content->text(), Plume::Localization::LocalizedUtil::T("UI_PRODUCEITEM_ONCLICK"));
    EXPECT_EQ(info.Level, 0);
}

TEST_F(Technologies, BoughtLevelsRaiseTheirEventsOnceAndTheJarBeforeTheTip) {
    Rich();
    TechnologyDialog::Show();
    Frames(2);
    // Starts true, so the check below also fails if the event is never raised.
    bool tipBeforeEvent = true;
    Counter jar(EventManage::AixinLimitChange, [&] {
        // Sampled during the dispatch: the tip is not up yet when the jar's listeners run,
        // although it is there once OnClick returns.
        tipBeforeEvent = CommonTip::Ins() && CommonTip::Ins()->gameObject()->activeSelf();
    });
    Counter earning(EventManage::EarningChange);
    Cell(ProduceType::TreasureBoxUpperLimit).OnClick();
    EXPECT_EQ(jar.count, 1);
    EXPECT_FALSE(tipBeforeEvent);
    EXPECT_EQ(earning.count, 0);
    ASSERT_TRUE(CommonTip::Ins());
    EXPECT_EQ(CommonTip::Ins()->content->text(), Plume::Localization::LocalizedUtil::T("UI_LANDITEM_UPGRADECLICK"));

    Cell(ProduceType::LandEarning).OnClick();
    EXPECT_EQ(earning.count, 1);
    EXPECT_EQ(jar.count, 1);
    EXPECT_EQ(Info(ProduceType::LandEarning).Level, 1);
    EXPECT_FLOAT_EQ(ProduceMod::GetFinalGain(ProduceType::LandEarning, true), 1.0f + Info(ProduceType::LandEarning).GetGain());
}

TEST_F(Technologies, LevelsAreSavedAndBadSavedLevelsClamped) {
    Rich();
    ASSERT_EQ(Info(ProduceType::AnimalCost).Upgrade(), OperateState::CanDo);
    ProduceMod::Ins()->Save();
    const auto saved = BaseModJson::GetJson("ProduceInfo");
    EXPECT_EQ((*(*saved)["AnimalCost"])["Level"]->AsInt(), 1);
    EXPECT_EQ((*(*saved)["OfflineTimeGain"])["Level"]->AsInt(), 0);

    const auto record = Plume::Data::Json::JToken::Parse(R"({"Level": 99})");
    engine::LogCapture log;
    // Built beside the module from real table data, so the running game keeps its levels. 99 is
    // cut to MaxLevel and -2 is raised to 0, with one logged error each, hence the count of 2.
    const ProduceInfo high(record, Info(ProduceType::GiftBoxGain).Data);
    EXPECT_EQ(high.Level, ProduceData::MaxLevel);
    const ProduceInfo low(Plume::Data::Json::JToken::Parse(R"({"Level": -2})"), Info(ProduceType::GiftBoxGain).Data);
    EXPECT_EQ(low.Level, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "clamped"), 2u);
}

// One bad cell of the technology table fails with its place.
TEST(TechnologyTable, BadCellsFailWithTheirPlace) {
    struct Case {
        const char* what;
        const char* table;
        const char* fragment;
    } cases[] = {
        {"no rows", "[]", "has no rows"},
        {"a missing column", R"([{"GainVal_4": 0.1, "UpType_4": 2}])", "row 0 column \"UpCost_4\""},
        {"a lowering gain of 1", R"([{"GainVal_4": 1.0, "UpType_4": 2, "UpCost_4": 5}])", "must be below 1"},
        {"a price of fish", R"([{"GainVal_4": 0.1, "UpType_4": 4, "UpCost_4": 5}])", "must be 0 to 3"},
        {"half a diamond", R"([{"GainVal_4": 0.1, "UpType_4": 3, "UpCost_4": 2.5}])", "whole amount"},
        {"a negative gain", R"([{"GainVal_4": -0.1, "UpType_4": 3, "UpCost_4": 2}])", "is negative"},
    };
    // Each table breaks one rule, and the fragment shows that this rule refused it. For the
    // lowering EvolveCost a gain of 1 would leave a factor of 1 - 1 = 0, so it must stay below 1.
    for (const Case& c : cases) {
        try {
            ProduceData data(Plume::Data::Json::JToken::Parse(c.table), ProduceType::EvolveCost);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const TableError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("\"ProduceData\""), std::string::npos) << c.what;
        }
    }
}
