// The achievements in a booted game: counting to the targets of successive levels, claiming level
// after level (a claim pays only a complete level left), keys no row names, the finished state,
// the kinds the lands name, damaged and outgrown saves, and the list order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "activities/achievements/AchievementDialog.h"
#include "activities/achievements/AchievementItem.h"
#include "activities/achievements/AchievementMod.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIScript.h"
#include "engine/resources/Resources.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/modules/BaseModJson.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/lands/LandHooks.h"
#include "json/JToken.h"
#include "support/GameTest.h"

namespace {

using UI::AchievementInfo;
using UI::AchievementMod;
using UI::AchievementType;

// Boots a park on a small achievement table, counts actions through AchievementMod, claims levels
// through AchievementInfo::Finish and checks diamonds, progress, level and the red point. Rows
// that share Type and Param are successive levels of one achievement, in table order, and the key
// joins the kind's name and Param: UpLand0 has the targets 1, 5 and 10. Progress runs on across
// levels and a claim only raises the level, so one burst of actions can complete several. The
// table must be in place before the boot, and a restart goes through the saved document.
const char* kTable = R"([
  {"Type":3,"Param":0,"Target":1,"RewardType":3,"RewardAmount":5},
  {"Type":3,"Param":0,"Target":5,"RewardType":3,"RewardAmount":10},
  {"Type":3,"Param":0,"Target":10,"RewardType":3,"RewardAmount":20},
  {"Type":2,"Param":3,"Target":1,"RewardType":3,"RewardAmount":1},
  {"Type":3,"Param":3,"Target":10,"RewardType":3,"RewardAmount":1},
  {"Type":6,"Param":3,"Target":2,"RewardType":3,"RewardAmount":1},
  {"Type":4,"Param":-1,"Target":1,"RewardType":3,"RewardAmount":1},
  {"Type":4,"Param":-1,"Target":2,"RewardType":3,"RewardAmount":1}
])";

class Achievements : public testing_support::GameTest {
protected:
    // The base SetUp runs first because the copy goes below dataDir(). The cache is emptied last,
    // once the new directory is set, so that the boot loads from it.
    void SetUp() override {
        GameTest::SetUp();
        const auto root = dataDir() / "resources";
        // Without an overwrite option this copy throws when a file is already there, so each test
        // needs a fresh folder.
        std::filesystem::copy(PARK_SOURCE_DIR "/resources", root, std::filesystem::copy_options::recursive);
        // Opening truncates the copied table, and the temporary stream closes at the end of this
        // statement, so the whole text is on disk before the boot.
        std::ofstream(root / "AchievementData.json") << kTable;
        Set("resources-dir", root.string());
        engine::Resources::UnloadAll();
    }
    void TearDown() override {
        // The game goes down before its resources are unloaded. The unload keeps this table from
        // reaching the next test in the process.
        GameTest::TearDown();
        engine::Resources::UnloadAll();
    }
    void Start() {
        BootToBoard();
        ASSERT_NE(AchievementMod::Ins(), nullptr);
        ASSERT_TRUE(Mod().IsLoad());
    }
    // Ends the run with `doc` as the saved achievements and starts again on the same data.
    void RestartWith(const std::string& doc) {
        // The order matters: the document is stored and flushed before the process state is reset,
        // and held JSON is released before the new boot reads the saves.
        UI::BaseModJson::SaveJson(AchievementMod::kSaveKey, Plume::Data::Json::JToken::Parse(doc));
        engine::PlayerPrefs::Save();
        ResetProcess();
        UI::BaseModJson::ReleaseAllHeld();
        Start();
    }
    static AchievementMod& Mod() { return *AchievementMod::Ins(); }
    // An unknown key throws with its name instead of dereferencing null. Look the entry up again
    // after RestartWith, since the game behind it has been reset.
    static AchievementInfo& Info(const char* key) {
        AchievementInfo* info = Mod().Find(key);
        if (!info) throw std::runtime_error(std::string("no achievement ") + key);
        return *info;
    }
    static int32_t Diamonds() { return UI::GameData::Ins()->TotalDiamond(); }
    static void Count(AchievementType type, int32_t param, int times) {
        for (int i = 0; i < times; ++i) Mod().AddProgress(type, param);
    }
};

TEST_F(Achievements, SevenActionsClaimTwoLevelsInARowThenCountAgain) {
    Start();
    int raised = 0;
    GameClient::Delegate<> listener([&] { ++raised; });
    Mod().AchievementComplete.Add(listener);
    EXPECT_FALSE(Mod().ShowRedPoint());
    Count(AchievementType::UpLand, 0, 7);
    AchievementInfo& info = Info("UpLand0");
    EXPECT_EQ(info._progress, 7);
    EXPECT_TRUE(Mod().ShowRedPoint());
    // Only the first of the seven actions moves the level from incomplete to complete (1 of 1);
    // the other six find it claimable already.
    EXPECT_EQ(raised, 1);  // once, when it became claimable

    // The two claims pay 5 and then 10, so the total ends 15 higher.
    const int32_t before = Diamonds();
    EXPECT_TRUE(info.Finish());
    EXPECT_EQ(Diamonds(), before + 5);
    EXPECT_TRUE(Mod().IsClaimable(&info));  // 7 of 5: the next level is claimable too
    EXPECT_TRUE(info.Finish());
    EXPECT_EQ(Diamonds(), before + 15);
    EXPECT_EQ(info._level, 2);
    EXPECT_FALSE(Mod().IsClaimable(&info));
    EXPECT_FALSE(Mod().ShowRedPoint());
    // The rate is taken against the level now open: 7 of the third target, 10.
    EXPECT_FLOAT_EQ(info.ProgressRate(), 0.7f);
    // A claim of an incomplete level pays nothing, whatever the button showed.
    EXPECT_FALSE(info.Finish());
    EXPECT_EQ(Diamonds(), before + 15);
    EXPECT_EQ(info._level, 2);
    // The listener captures a local by reference, so it must be removed before the test returns.
    Mod().AchievementComplete.Remove(listener);
}

TEST_F(Achievements, AKeyNoRowNamesCountsNothingAndIsNotSaved) {
    Start();
    Count(AchievementType::UpLand, 9, 3);
    // The kind exists, but no row has it with Param 9, so counting creates no entry.
    EXPECT_EQ(Mod().Find("UpLand9"), nullptr);
    EXPECT_FALSE(Mod().ShowRedPoint());
    Mod().Save();
    const auto doc = UI::BaseModJson::GetJson(AchievementMod::kSaveKey);
    // A missing key reads as a None token, so the dereference is valid. UpLand0 was never counted
    // here and is still written, which shows that the document is not simply empty.
    EXPECT_TRUE((*doc)["UpLand9"]->IsNone());
    EXPECT_TRUE((*doc)["UpLand0"]->IsObject());
}

TEST_F(Achievements, AfterTheLastLevelActionsChangeNothing) {
    Start();
    // The targets are 1 and 2, so two actions complete both levels.
    Count(AchievementType::GiftBox, -1, 2);
    AchievementInfo& info = Info("GiftBox-1");
    EXPECT_TRUE(info.Finish());
    EXPECT_TRUE(info.Finish());
    EXPECT_TRUE(info.IsMaxLevel());
    EXPECT_FALSE(Mod().ShowRedPoint());
    Count(AchievementType::GiftBox, -1, 4);
    // Counting stops with the last level: four more actions leave 2, not 6.
    EXPECT_EQ(info._progress, 2);
    const int32_t before = Diamonds();
    EXPECT_FALSE(info.Finish());
    EXPECT_EQ(Diamonds(), before);
}

TEST_F(Achievements, TheLandsNameTheKindsTheyCount) {
    Start();
    // What unlocking land 3 reports: once for each of its three achievements.
    for (const char* kind : {"UnlockLand", "UpLand", "EvolveLand"}) UI::LandHooks::AchievementProgress(kind, 3);
    // An unknown kind is ignored: it must neither throw nor disturb the counts below.
    UI::LandHooks::AchievementProgress("NoSuchKind", 3);
    EXPECT_EQ(Info("UnlockLand3")._progress, 1);
    EXPECT_EQ(Info("UpLand3")._progress, 1);
    EXPECT_EQ(Info("EvolveLand3")._progress, 1);
    EXPECT_TRUE(Mod().IsClaimable(&Info("UnlockLand3")));
    // Its target is 2, so one report leaves it at 1 of 2, while UnlockLand3 needs only 1.
    EXPECT_FALSE(Mod().IsClaimable(&Info("EvolveLand3")));
}

TEST_F(Achievements, SavedCountsComeBackAndDamagedOrOutgrownOnesAreMended) {
    Start();
    Count(AchievementType::UpLand, 0, 6);
    EXPECT_TRUE(Info("UpLand0").Finish());
    Mod().Save();
    const std::string saved = UI::BaseModJson::GetJson(AchievementMod::kSaveKey)->ToString();
    RestartWith(saved);
    EXPECT_EQ(Info("UpLand0")._progress, 6);
    EXPECT_EQ(Info("UpLand0")._level, 1);
    EXPECT_TRUE(Mod().ShowRedPoint());  // 6 of 5, found claimable on load

    // A level past the table (rows removed) is finished; counts below 0 read as 0.
    RestartWith(R"({"UpLand0":{"Progress":12,"Level":9},"GiftBox-1":{"Progress":-4,"Level":-2}})");
    // UpLand0 has three levels, so a saved 9 counts as finished, and its progress of 12 lights no
    // red point.
    EXPECT_TRUE(Info("UpLand0").IsMaxLevel());
    EXPECT_EQ(Info("GiftBox-1")._progress, 0);
    EXPECT_EQ(Info("GiftBox-1")._level, 0);
    EXPECT_FALSE(Mod().ShowRedPoint());
}

TEST_F(Achievements, TheListPutsFinishedLastAndTheHighestRateFirst) {
    Start();
    Count(AchievementType::GiftBox, -1, 2);
    EXPECT_TRUE(Info("GiftBox-1").Finish());
    EXPECT_TRUE(Info("GiftBox-1").Finish());  // finished
    Count(AchievementType::EvolveLand, 3, 1);  // 1 of 2
    Count(AchievementType::UpLand, 3, 8);      // 8 of 10
    std::vector<std::string> keys;
    for (const AchievementInfo* info : Mod().AchievementInfos()) keys.push_back(info->Key);
    // The rates are 0.8 for UpLand3 and 0.5 for EvolveLand3. UpLand0 and UnlockLand3 tie at 0 and
    // keep their table order.
    EXPECT_EQ(keys, (std::vector<std::string>{"UpLand3", "EvolveLand3", "UpLand0", "UnlockLand3", "GiftBox-1"}));
}

TEST_F(Achievements, TheBoardsListClaimsALevelAndRebuildsAfterHalfASecond) {
    Start();
    Count(AchievementType::UpLand, 3, 10);  // complete, but listed after UpLand0 until it is the highest rate
    UI::AchievementDialog::Show();
    Frames(3);
    // The cell is looked up afresh on each call, because the list is rebuilt after a claim and an
    // old pointer may no longer be valid.
    const auto firstCell = [] {
        engine::GameObject* content = engine::UIScript::FindNode("AchievementDialog/List/ViewPort/Content");
        return content ? content->GetComponentInChildren<UI::AchievementItem>() : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return firstCell() && firstCell()->info(); }));
    UI::AchievementItem* cell = firstCell();
    EXPECT_EQ(cell->info()->Key, "UpLand3");  // rate 1 comes first
    EXPECT_EQ(cell->btnText->text(), "Claim");
    auto* button = cell->btnBg->gameObject()->GetComponent<engine::Button>();
    ASSERT_TRUE(button->interactable());
    const int32_t before = Diamonds();
    cell->OnClick();
    EXPECT_EQ(Diamonds(), before + 1);
    EXPECT_EQ(cell->btnText->text(), "Done");  // its only level is claimed
    EXPECT_FALSE(button->interactable());
    cell->OnClick();  // a second tap pays nothing
    EXPECT_EQ(Diamonds(), before + 1);
    int refreshed = 0;
    GameClient::EventListener counter([&](const GameClient::ClientEvent&, const auto&) { ++refreshed; });
    // Registered after the claim, so that only the delayed refresh is counted: none at 0.3 s, one
    // by 0.7 s.
    UI::EventManage::RefreshAchieve.Register(counter);
    Seconds(0.3);
    EXPECT_EQ(refreshed, 0);
    Seconds(0.4);
    Frames(2);
    EXPECT_EQ(refreshed, 1);
    UI::EventManage::RefreshAchieve.Remove(counter);
    // Rebuilt from the list, where the finished achievement is now last.
    ASSERT_NE(firstCell(), nullptr);
    EXPECT_EQ(Mod().AchievementInfos().back()->Key, "UpLand3");
}

}  // namespace
