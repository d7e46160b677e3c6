// The daily task chain in a booted game: counting only the task on offer, claims that pay once and
// pass over what the park cannot do, refreshes (free, by video, refused on the last task), the end
// of the day's chain, the interstitial of every fifth claim, a new day, a clock set back and a kill
// after a new day's load, damaged saves and tables, and the game's own actions that count.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "activities/achievements/AchievementMod.h"
#include "activities/tasks/DailyTask.h"
#include "activities/tasks/DailyTaskDialog.h"
#include "engine/core/Clock.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIScript.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/ModMenu.h"
#include "game/data/DataStorage.h"
#include "game/data/EconomyHooks.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"
#include "game/hud/GiftBoxDialog.h"
#include "game/lands/LandHooks.h"
#include "game/lands/LandMod.h"
#include "game/produce/ProduceInfo.h"
#include "game/produce/ProduceMod.h"
#include "game/shop/WelfareDialog.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"

namespace {

using engine::UIScript;
using UI::DailyTask;
using UI::TaskType;
using Prefs = Plume::Security::PlayerPrefsAES;
using testing_support::SavedGame;

// Length of a day in seconds; it moves the stamp or the clock by exactly one calendar day.
constexpr int64_t kDay = 86400;
constexpr int64_t kJan5Noon = 1767571200 + 12 * 3600;  // 2026-01-05 12:00 UTC

// Targets by type; every reward is 10 diamonds but the last (30).
std::string Table(int32_t evolveTarget = 1, int32_t upTarget = 10) {
    // Indexed by the numeric task type, 0 for GiftBox up to 8 for GiftBoxMoreTimes, so the order
    // must match TaskType. Types 3 and 4 are parameters because a claim compares them with what
    // the lands can still do.
    const int32_t targets[] = {3, 2, 3, evolveTarget, upTarget, 2, 2, 1, 2};
    std::string rows = "[";
    for (int type = 0; type < 9; ++type) {
        rows += std::string(type ? "," : "") + "{\"Type\":" + std::to_string(type) + ",\"Target\":" +
                std::to_string(targets[type]) + ",\"RewardType\":3,\"RewardAmount\":" + (type == 8 ? "30" : "10") + "}";
    }
    return rows + "]";
}

// Fixture for one daily chain per data folder. A test writes a table, calls Play to save and boot,
// then drives the chain through DailyTask or the dialog. For a second game it calls UseDir first
// and Play again.
class DailyTasks : public testing_support::GameTest {
protected:
    // The resources are copied into the test's own folder because UseTable overwrites
    // TaskData.json there; the source tree keeps its own table.
    void SetUp() override {
        GameTest::SetUp();
        resources_ = dataDir() / "resources";
        std::filesystem::copy(PARK_SOURCE_DIR "/resources", resources_, std::filesystem::copy_options::recursive);
        UseTable(Table());
    }
    // The video state and IsGuideDone are static and would leak into the next test. The resources
    // are unloaded last, so no table cached from this test's folder outlives it.
    void TearDown() override {
        UI::Utils::ResetVideoState();
        UI::GameData::IsGuideDone = false;
        GameTest::TearDown();
        engine::Resources::UnloadAll();
    }
    // Has to run before Play, since the table is read while the save is made and again at boot.
    // The temporary stream closes at the end of its statement, so the file is complete before the
    // cache is dropped and the next load reads it.
    void UseTable(const std::string& table) {
        std::ofstream(resources_ / "TaskData.json") << table;
        Set("resources-dir", resources_.string());
        engine::Resources::UnloadAll();
    }
    // A tutorial-done game at `now` with `doc` saved as today's chain (stamped `stamp`, the same day
    // unless told), `people` animals and the first land unlocked.
    void Play(const std::string& doc = "", int64_t now = kJan5Noon, int32_t people = 0, int64_t stamp = -1) {
        {
            // The inner block ends the SavedGame before the boot below. Without a UseDir call dir_
            // is empty and the test's own data folder is used.
            SavedGame saved(dir_.empty() ? dataDir() : dir_);
            saved.GuideDone().Edit([&](UI::GameData&, UI::DataStorage&) { UI::LandMod::Ins()->Find(0)->Unlock(); });
            if (people > 0) saved.LandAnimals(0, 1001, people);
            if (!doc.empty()) saved.Document(DailyTask::kSaveKey, doc);
            // A negative stamp means "choose one": 0 when no chain is saved, otherwise an hour
            // before now. For the default noon that is 11:00 the same day, so the saved chain is
            // kept. A test of the day change passes its own stamp.
            Prefs::SetLong(DailyTask::kStampKey, stamp >= 0 ? stamp : (doc.empty() ? 0 : now - 3600));
        }
        // The simulated clock takes milliseconds, and zone 0 makes the device's calendar day the
        // UTC day.
        engine::Clock::UseSimulated(now * 1000, 0);
        BootToBoard();
        Frames(2);
    }
    static DailyTask& Tasks() { return *DailyTask::Ins(); }
    // Find's result is used unchecked, so this is only for a chain whose table has loaded.
    static int32_t Progress(TaskType type) { return Tasks().Find(type)->Progress; }
    static int32_t Diamonds() { return UI::GameData::Ins()->TotalDiamond(); }
    // One AddProgress call per step, as the game's own actions do it; the chain itself drops steps
    // for a task that is not on offer.
    static void Count(TaskType type, int times) {
        for (int i = 0; i < times; ++i) Tasks().AddProgress(type);
    }
    static void Open() {
        UI::DailyTaskDialog::Show();
        Frames(2);
    }
    // Null when the dialog is absent or hidden, so a test opens it before using the pointer.
    static UI::DailyTaskDialog* Dialog() {
        engine::GameObject* node = UIScript::FindNode("DailyTaskDialog");
        return node && node->activeInHierarchy() ? node->GetComponent<UI::DailyTaskDialog>() : nullptr;
    }
    static std::string TextOf(std::string_view path) {
        engine::GameObject* node = UIScript::FindNode(path);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    // Tests the whole parent chain: a node that is active itself but sits under a hidden parent
    // counts as not shown.
    static bool Shown(std::string_view path) {
        engine::GameObject* node = UIScript::FindNode(path);
        return node && node->activeInHierarchy();
    }
    // Reads whether the button can be pressed, not whether it is visible. The dialog must already
    // exist, since the node is not checked for null.
    static bool ClaimLit() {
        return UIScript::FindNode("DailyTaskDialog/ClaimBtn")->GetComponent<engine::Button>()->interactable();
    }
    // Imitates a kill by copying the store files as they are on disk at this moment; whatever the
    // running game holds only in memory is lost. The caller then resets the process, points
    // data-dir at the copy and boots.
    std::filesystem::path Killed(const std::string& name) {
        const auto dir = dataDir() / name;
        SavedGame::CopyStoreFiles(engine::PlayerPrefs::CurrentFile().parent_path(), dir);
        return dir;
    }

    // Plays in a data folder of its own from now on.
    void UseDir(const std::string& name) {
        // The running game is reset before the folder changes, so it cannot go on with the new
        // one. Play picks dir_ up for the next save.
        ResetProcess();
        dir_ = dataDir() / name;
        Set("data-dir", dir_.string());
    }

    std::filesystem::path resources_;
    // Empty until UseDir is called; Play then falls back to the test's data folder.
    std::filesystem::path dir_;
};

// Walks one task from offer to payment and checks that the board's tip and the dialog agree with
// the chain at each step.
TEST_F(DailyTasks, OnlyTheTaskOnOfferCountsAndOnlyACompleteOnePays) {
    Play();
    EXPECT_EQ(Tasks().CurrentTask(), TaskType::GiftBox);
    EXPECT_TRUE(Shown("MainBoard/LeftBtns/TaskTip/UnComplete"));
    EXPECT_EQ(TextOf("TaskTip/UnComplete/Viewport/Marquee/Des1"), "Open 3 coin gift boxes");
    // UpLand is not on offer while GiftBox is, so both steps are dropped and not kept for later.
    Count(TaskType::UpLand, 2);
    EXPECT_EQ(Progress(TaskType::UpLand), 0);
    Count(TaskType::GiftBox, 2);
    EXPECT_EQ(TextOf("TaskTip/UnComplete/Progress/Count"), "2/3");

    Open();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(TextOf("DailyTaskDialog/TaskDes"), "Open 3 coin gift boxes");
    EXPECT_EQ(TextOf("DailyTaskDialog/Progress/Count"), "2/3");
    EXPECT_EQ(TextOf("DailyTaskDialog/Reward/Amount"), "x10");
    EXPECT_FALSE(ClaimLit());
    const int32_t diamonds = Diamonds();
    Dialog()->ReceiveReward();  // whatever the button shows
    EXPECT_EQ(Diamonds(), diamonds);
    EXPECT_EQ(Tasks().CurrentTask(), TaskType::GiftBox);

    // 2 + 2 = 4 against a target of 3: progress is not capped at the target.
    Count(TaskType::GiftBox, 2);  // past the target: it still counts
    EXPECT_EQ(Progress(TaskType::GiftBox), 4);
    EXPECT_TRUE(Shown("MainBoard/LeftBtns/TaskTip/Complete"));
    // The steps went straight to the chain, so the open dialog is filled again before its button
    // is read.
    Dialog()->Fill();
    ASSERT_TRUE(ClaimLit());
    ASSERT_TRUE(UIScript::Tap("DailyTaskDialog/ClaimBtn").clicked);
    EXPECT_EQ(Diamonds(), diamonds + 10);
    EXPECT_EQ(Tasks().CurrentTask(), TaskType::BuyAnimal);
    EXPECT_EQ(TextOf("DailyTaskDialog/TaskDes"), "Buy 2 animals");
    EXPECT_EQ(TextOf("TaskTip/UnComplete/Viewport/Marquee/Des1"), "Buy 2 animals");
    EXPECT_FALSE(ClaimLit());
    // This claim count lives in DataStorage, apart from the chain, and drives the interstitial.
    EXPECT_EQ(UI::DataStorage::Ins()->GetDailyTaskRewardTimes, 1);
}

// Each case claims a complete task and checks where the chain lands. With a BuyAnimal target of 2,
// a park of 77 animals still gets that task and one of 78 does not. A target of 1000000 is out of
// reach for the lands, so EvolveLand and UpLand can be passed over singly or both in one claim.
TEST_F(DailyTasks, AClaimPassesOverWhatTheParkCannotDo) {
    const struct {
        const char* what;
        TaskType from;
        int32_t people, evolveTarget, upTarget;
        TaskType next;
    } cases[] = {
        {"77 animals", TaskType::GiftBox, 77, 1, 10, TaskType::BuyAnimal},
        {"78 animals", TaskType::GiftBox, 78, 1, 10, TaskType::Produce},
        {"evolves open", TaskType::Produce, 0, 1, 10, TaskType::EvolveLand},
        {"evolves short", TaskType::Produce, 0, 1000000, 10, TaskType::UpLand},
        {"evolves and levels short", TaskType::Produce, 0, 1000000, 1000000, TaskType::MagicalAnimal},
        {"levels short after an evolve", TaskType::EvolveLand, 0, 1, 1000000, TaskType::MagicalAnimal},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder per case keeps one case's animals and claims out of the next; the table follows
        // because it must be in place before Play.
        UseDir("case" + std::to_string(n++));
        UseTable(Table(c.evolveTarget, c.upTarget));
        const int type = static_cast<int>(c.from);
        // Builds, for Produce, {"CurrentTask":2,"Produce":{"Progress":99}}. 99 is above the target
        // of every task claimed here, so the claim cannot fail for lack of progress.
        Play("{\"CurrentTask\":" + std::to_string(type) + ",\"" + std::string(UI::TaskTypeName(c.from)) +
                 "\":{\"Progress\":99}}",
             kJan5Noon, c.people);
        ASSERT_EQ(Tasks().CurrentTask(), c.from);
        ASSERT_EQ(UI::LandMod::Ins()->TotalPeople(), c.people);
        const int32_t diamonds = Diamonds();
        ASSERT_TRUE(Tasks().ClaimCurrent());
        EXPECT_EQ(Tasks().CurrentTask(), c.next);
        // Only the claimed task pays its 10 diamonds; the tasks passed over add nothing.
        EXPECT_EQ(Diamonds(), diamonds + 10);
    }
}

// A refresh moves the chain on without a claim. The free one can be used once, after which the
// dialog swaps its button for the video one.
TEST_F(DailyTasks, RefreshesAreFreeOnceThenByVideoAndRefusedOnTheLastTask) {
    Play("{\"CurrentTask\":0,\"GiftBox\":{\"Progress\":3}}");
    Open();
    EXPECT_TRUE(Shown("DailyTaskDialog/FreeRefreshBtn"));
    EXPECT_FALSE(Shown("DailyTaskDialog/RefreshBtn"));
    const int32_t diamonds = Diamonds();
    // A refresh of a complete task pays it, without counting a claim.
    ASSERT_TRUE(UIScript::Tap("DailyTaskDialog/FreeRefreshBtn").clicked);
    EXPECT_EQ(Diamonds(), diamonds + 10);
    EXPECT_EQ(Tasks().CurrentTask(), TaskType::BuyAnimal);
    EXPECT_EQ(UI::DataStorage::Ins()->GetDailyTaskRewardTimes, 0);
    // True means the free refresh has been spent, not that one is available.
    EXPECT_TRUE(Tasks().FreeRefreshTask);
    EXPECT_FALSE(Shown("DailyTaskDialog/FreeRefreshBtn"));
    ASSERT_TRUE(Shown("DailyTaskDialog/RefreshBtn"));

    // The video refresh moves on once the video is watched, not before.
    ASSERT_TRUE(UIScript::Tap("DailyTaskDialog/RefreshBtn").clicked);
    EXPECT_EQ(Tasks().CurrentTask(), TaskType::BuyAnimal);
    // Long enough for the simulated video to finish and its answer to arrive. BuyAnimal stands at
    // 0 of 2, so moving on pays nothing.
    Seconds(3.5);
    EXPECT_EQ(Tasks().CurrentTask(), TaskType::Produce);
    EXPECT_EQ(Diamonds(), diamonds + 10) << "an incomplete task pays nothing";

    // On the last task: refused.
    UseDir("last");
    Play("{\"CurrentTask\":8,\"FreeRefreshTask\":false}");
    Open();
    EXPECT_FALSE(Tasks().RefreshCurrent());
    // Calls the handler directly, past whatever button is shown. The refusal must leave the free
    // refresh unspent and the chain unfinished.
    Dialog()->OnFreeRefresh();
    EXPECT_EQ(Tasks().CurrentTask(), TaskType::GiftBoxMoreTimes);
    EXPECT_FALSE(Tasks().FreeRefreshTask);
    EXPECT_FALSE(Tasks().TaskAllComplete);
}

// Two claims in a row: Photo, then the last task. Starting from a stored count of 3 they become
// the fourth and fifth, so only the second may log the interstitial line.
TEST_F(DailyTasks, TheLastClaimEndsTheDaysChainAndEveryFifthClaimAsksForTheInterstitial) {
    Play("{\"CurrentTask\":7,\"Photo\":{\"Progress\":1}}");
    UI::DataStorage::Ins()->GetDailyTaskRewardTimes = 3;  // three claims on earlier days
    Open();
    engine::LogCapture log;
    ASSERT_TRUE(UIScript::Tap("DailyTaskDialog/ClaimBtn").clicked);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "[DailyTaskBack]=>"), 0u) << "the fourth claim";
    EXPECT_EQ(Tasks().CurrentTask(), TaskType::GiftBoxMoreTimes);
    Count(TaskType::GiftBoxMoreTimes, 2);
    Dialog()->Fill();
    const int32_t diamonds = Diamonds();
    ASSERT_TRUE(UIScript::Tap("DailyTaskDialog/ClaimBtn").clicked);
    EXPECT_GE(log.Count(engine::LogLevel::Info, "[DailyTaskBack]=>"), 1u) << "the fifth claim";
    EXPECT_EQ(Diamonds(), diamonds + 30);
    EXPECT_TRUE(Tasks().TaskAllComplete);
    // The chain has no task after the last one: CurrentTask stays there and TaskAllComplete alone
    // marks the end. ReceiveReward below therefore finds a task with its target still met and must
    // pay nothing.
    EXPECT_EQ(Tasks().CurrentTask(), TaskType::GiftBoxMoreTimes);
    EXPECT_FALSE(ClaimLit());
    EXPECT_FALSE(Shown("MainBoard/LeftBtns/TaskTip"));
    Dialog()->ReceiveReward();
    EXPECT_EQ(Diamonds(), diamonds + 30) << "a finished chain pays nothing more";

    // The same day after a kill: still finished.
    const auto killed = Killed("killed");
    ResetProcess();
    Set("data-dir", killed.string());
    // A minute later on the same day, so the finished chain must be read back and not started
    // over.
    engine::Clock::UseSimulated((kJan5Noon + 60) * 1000, 0);
    BootToBoard();
    EXPECT_TRUE(Tasks().TaskAllComplete);
    EXPECT_FALSE(Shown("MainBoard/LeftBtns/TaskTip"));
}

// The saved stamp decides: a stamp from an earlier day starts a new chain and is replaced by the
// current time, while a stamp later than the clock leaves both chain and stamp alone.
TEST_F(DailyTasks, ANewDayStartsOverAtOnceAndAClockSetBackKeepsTheChain) {
    const std::string yesterday = "{\"CurrentTask\":4,\"UpLand\":{\"Progress\":5},\"FreeRefreshTask\":true,\"TaskAllComplete\":false}";
    Play(yesterday, kJan5Noon, 0, kJan5Noon - kDay);
    EXPECT_EQ(Tasks().CurrentTask(), TaskType::GiftBox);
    EXPECT_EQ(Progress(TaskType::UpLand), 0);
    EXPECT_FALSE(Tasks().FreeRefreshTask);
    EXPECT_EQ(Tasks().FlushTask(), kJan5Noon);
    Count(TaskType::GiftBox, 1);

    // Killed at once: the fresh chain and its stamp are on disk, not yesterday's chain.
    const auto killed = Killed("killed");
    ResetProcess();
    Set("data-dir", killed.string());
    engine::Clock::UseSimulated((kJan5Noon + 600) * 1000, 0);
    BootToBoard();
    EXPECT_EQ(Tasks().CurrentTask(), TaskType::GiftBox);
    EXPECT_EQ(Progress(TaskType::UpLand), 0);
    EXPECT_FALSE(Tasks().FreeRefreshTask);
    // The second boot is ten minutes later on the same day, so the stamp is still that of the
    // first boot. A later value would mean the day had been started twice.
    EXPECT_EQ(Tasks().FlushTask(), kJan5Noon);

    // The clock set back a day before the stamp: the saved chain holds.
    UseDir("back");
    // The clock reads 4 January noon and the stamp 5 January noon. The dates differ, but the stamp
    // lies ahead, so UpLand keeps its progress of 5.
    Play(yesterday, kJan5Noon - kDay, 0, kJan5Noon);
    EXPECT_EQ(Tasks().CurrentTask(), TaskType::UpLand);
    EXPECT_EQ(Progress(TaskType::UpLand), 5);
    EXPECT_EQ(Tasks().FlushTask(), kJan5Noon);
}

// A damaged save is repaired value by value, while a damaged table is refused as a whole and
// leaves no task on offer.
TEST_F(DailyTasks, DamagedSavesAndTablesFallBackSafely) {
    {
        engine::LogCapture log;
        // Task types run from 0 to 8, so 12 falls back to the first task, and the negative
        // progress becomes 0. Each repair logs its own error once.
        Play("{\"CurrentTask\":12,\"GiftBox\":{\"Progress\":-4}}");
        EXPECT_EQ(Tasks().CurrentTask(), TaskType::GiftBox);
        EXPECT_EQ(Progress(TaskType::GiftBox), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"CurrentTask\" 12 names no task"), 1u);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "progress of \"GiftBox\" is -4"), 1u);
    }
    const struct {
        const char* what;
        std::string table;
        const char* logged;
    } cases[] = {
        {"target 0", R"([{"Type":0,"Target":0,"RewardType":3,"RewardAmount":1}])", " row 0: \"Target\" is below 1"},
        {"reward type 4", R"([{"Type":0,"Target":1,"RewardType":4,"RewardAmount":1}])", " row 0: \"RewardType\" is not 0 to 3"},
        {"a type twice", R"([{"Type":0,"Target":1,"RewardType":3,"RewardAmount":1},{"Type":0,"Target":1,"RewardType":3,"RewardAmount":1}])",
         " row 1: a second row of type 0"},
        {"a type missing", R"([{"Type":0,"Target":1,"RewardType":3,"RewardAmount":1}])", ": no row of type 1"},
        {"a text cell", R"([{"Type":"0","Target":1,"RewardType":3,"RewardAmount":1}])", " row 0: column \"Type\" is no number"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseDir("table" + std::to_string(n++));
        UseTable(c.table);
        engine::LogCapture log;
        Play();
        // Read when the saved game is made and again at the start.
        EXPECT_GE(log.Count(engine::LogLevel::Error, std::string("table \"TaskData\"") + c.logged), 1u);
        // One bad row drops the entire table: in the "a type missing" case the row of type 0 is
        // valid, yet it gives no task either. The tip hides, counting has no effect and a claim
        // returns false.
        EXPECT_EQ(Tasks().CurrentInfo(), nullptr);
        EXPECT_FALSE(Shown("MainBoard/LeftBtns/TaskTip"));
        Count(TaskType::GiftBox, 1);
        EXPECT_FALSE(Tasks().ClaimCurrent());
    }
}

// The game's own actions, through their callers.
TEST_F(DailyTasks, TheGamesActionsCountInTheChainAndTheAchievements) {
    // Makes a coin reward equal the seconds it stands for, so the amounts do not depend on what
    // this park earns.
    UI::EconomyHooks::EarningByTime = [](int64_t seconds, double) { return UI::BigInteger(seconds); };
    const auto achievement = [](const char* key) { return UI::AchievementMod::Ins()->Find(key)->_progress; };
    Play();
    // A coin reward of the shop's video tile, of the free box and of the gift box dialog.
    UI::WelfareDialog::Show();
    Frames(2);
    ASSERT_TRUE(UIScript::Tap("WelfareDialog/AdCoin/AD").clicked);
    Seconds(3.5);
    ASSERT_TRUE(UIScript::Tap("WelfareDialog/FreeCoinBox").clicked);
    Seconds(3.5);
    UI::ModMenu::Ins()->Back(true);
    Frames(2);
    UI::GiftBoxDialog::Show(UI::ItemType::Coin);
    Frames(2);
    UIScript::FindNode("GiftBoxDialog")->GetComponent<UI::GiftBoxDialog>()->AdClick();
    Seconds(3.5);
    // One step from each of the three sources; the achievement counts the same actions.
    EXPECT_EQ(Progress(TaskType::GiftBox), 3);
    EXPECT_EQ(achievement("GiftBox-1"), 3);

    // Each of them also counts the chain's last task.
    Tasks().RefreshCurrent();
    // The refresh above leaves GiftBox, and at most seven more go from type 1 to type 8; tasks
    // passed over make it fewer. The bound also ends the loop if the chain stops moving.
    for (int i = 0; i < 7 && Tasks().CurrentTask() != TaskType::GiftBoxMoreTimes; ++i) {
        Tasks().FreeRefreshTask = false;
        Tasks().RefreshCurrent();
    }
    ASSERT_EQ(Tasks().CurrentTask(), TaskType::GiftBoxMoreTimes);
    UI::GiftBoxDialog::Show(UI::ItemType::Coin);
    Frames(2);
    // Clears what the earlier videos left behind before another one is asked for.
    UI::Utils::ResetVideoState();
    UIScript::FindNode("GiftBoxDialog")->GetComponent<UI::GiftBoxDialog>()->AdClick();
    Seconds(3.5);
    EXPECT_EQ(Progress(TaskType::GiftBoxMoreTimes), 1);
    // The achievement goes on from 3 to 4 although the chain has left GiftBox: it does not depend
    // on the task on offer.
    EXPECT_EQ(achievement("GiftBox-1"), 4);
    // The hook is static and would stay in force for later tests.
    UI::EconomyHooks::Reset();
}

// Each part saves a chain with one task on offer and performs the matching action, because a step
// for another task would be dropped and prove nothing.
TEST_F(DailyTasks, LoveBoxesAndTheKindsTheGameNames) {
    UI::EconomyHooks::EarningByTime = [](int64_t seconds, double) { return UI::BigInteger(seconds); };
    const auto achievement = [](const char* key) { return UI::AchievementMod::Ins()->Find(key)->_progress; };
    Play("{\"CurrentTask\":5}");
    UI::WelfareDialog::Show();
    Frames(2);
    ASSERT_TRUE(UIScript::Tap("WelfareDialog/AdLove/AD").clicked);
    Seconds(3.5);
    EXPECT_EQ(Progress(TaskType::MagicalAnimal), 1);
    EXPECT_EQ(achievement("MagicalAnimal-1"), 1);

    // A heart taken counts through the lands' hook, by its kind's name.
    UseDir("hearts");
    Play("{\"CurrentTask\":6}");
    UI::LandHooks::DailyTaskProgress("TakeLove");
    EXPECT_EQ(Progress(TaskType::TakeLove), 1);

    // A land's upgrade and a technology's count as what they are.
    UseDir("upgrades");
    Play("{\"CurrentTask\":4}");
    // Enough coins that the upgrade cannot be turned down for its price; the technology below is
    // paid for with diamonds and power in the same way.
    UI::GameData::Ins()->ChangeCoin(*UI::BigInteger::Parse("1000000000000"));
    ASSERT_EQ(UI::LandMod::Ins()->Find(0)->Upgrade(), UI::OperateState::CanDo);
    EXPECT_EQ(Progress(TaskType::UpLand), 1);
    UseDir("technology");
    Play("{\"CurrentTask\":2}");
    UI::GameData::Ins()->ChangeDiamond(100000);
    UI::GameData::Ins()->ChangePower(100000);
    ASSERT_EQ(UI::ProduceMod::Ins()->ProduceInfos().at(0)->Upgrade(), UI::OperateState::CanDo);
    EXPECT_EQ(Progress(TaskType::Produce), 1);

    // The lands name the kind they count; a name that is no kind is logged.
    UseDir("lands");
    Play("{\"CurrentTask\":1}");
    UI::LandHooks::DailyTaskProgress("BuyAnimal");
    EXPECT_EQ(Progress(TaskType::BuyAnimal), 1);
    engine::LogCapture log;
    UI::LandHooks::DailyTaskProgress("Nothing");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no daily task kind \"Nothing\""), 1u);
    UI::EconomyHooks::Reset();
}

}  // namespace
