// A new game played for a simulated hour in-process through its boot scene: lands unlocked, upgraded
// and evolved by a greedy player, then a technology bought by tapping its cell in the technology
// dialog, with the analytics of the price paid.
#include <fstream>
#include <sstream>
#include <string>

#include "engine/ui/UIScript.h"
#include "game/data/GameData.h"
#include "game/lands/LandMod.h"
#include "game/produce/ProduceMod.h"
#include "game/produce/TechnologyDialog.h"
#include "support/GameTest.h"
#include "support/GreedyPlayer.h"

namespace {

class LandsPlay : public testing_support::GameTest {};

TEST_F(LandsPlay, ANewGamePlaysAnHourAndBuysATechnologyByTappingItsCell) {
    BootToBoard();
    UI::LandMod& lands = *UI::LandMod::Ins();
    ASSERT_TRUE(lands.IsLoad());
    EXPECT_EQ(lands.HighestLand, -1);

    park_test::GreedyPlayer player;
    const auto report = player.Play(3600, 3600);
    EXPECT_GE(report.unlockAt.size(), 3u);
    EXPECT_GE(lands.Find(0)->Level, 20);
    EXPECT_GE(lands.Find(0)->EvolveLevel, 2);
    EXPECT_GT(lands.TotalPeople(), 0);

    UI::GameData& data = *UI::GameData::Ins();
    data.ChangePower(100);
    UI::TechnologyDialog::Show();
    Frames(2);
    const UI::ProduceInfo& offline = *UI::ProduceMod::Ins()->Find(UI::ProduceType::OfflineTimeGain);
    const int64_t price = offline.UpCost().Amount;
    const auto tap = engine::UIScript::Tap("TechnologyDialog/List/ViewPort/Content/ProduceItem/UpBtn");
    ASSERT_TRUE(tap.clicked) << engine::UIScript::Dump();
    Frames(2);
    EXPECT_EQ(offline.Level, 1);
    EXPECT_EQ(data.TotalPower(), 100 - price);
    EXPECT_GT(UI::ProduceMod::GetFinalGain(UI::ProduceType::OfflineTimeGain, true), 1.0f);
    const std::string shown = engine::UIScript::Dump();
    EXPECT_NE(shown.find("LV.1"), std::string::npos) << shown;

    // The analytics name the technology and the power just paid, not the next price.
    std::ifstream log(dataDir() / "host" / "analytics.jsonl");
    std::stringstream events;
    events << log.rdbuf();
    EXPECT_NE(events.str().find("OfflineTimeGain"), std::string::npos) << events.str();
    // The log escapes every character outside ASCII: the key is "消耗生产能量".
    const std::string key = "\"\\u6D88\\u8017\\u751F\\u4EA7\\u80FD\\u91CF\":";
    EXPECT_NE(events.str().find(key + std::to_string(price) + ".0}"), std::string::npos) << events.str();
    EXPECT_EQ(events.str().find(key + std::to_string(offline.UpCost().Amount) + ".0}"), std::string::npos)
        << events.str();
}

}  // namespace
