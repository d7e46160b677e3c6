// The retention tasks' tracker: what each task counts of a catch or an interaction, when a task is
// done and dropped, the TaskFin report, the records' round trip, damaged records, and what a kill
// or a restart loads back.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "activities/tasks/FishTaskPlace.h"
#include "activities/tasks/FishTaskPlace2.h"
#include "activities/tasks/FishTaskTarget.h"
#include "activities/tasks/FishTaskTimes.h"
#include "activities/tasks/InteractionTask.h"
#include "activities/tasks/TaskController.h"
#include "client/core/ClientEvent.h"
#include "engine/services/Log.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/tools/Pair.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "minigames/fishing/FishData.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"
#include "world/animals/InteractiveBoard.h"
#include "world/animals/ModAnimals.h"
#include "world/camera/PhotoDialog.h"

namespace {

namespace TS = Assets::Game::Scripts::TaskSystem;
using TS::TaskController;
using Target = TS::InteractionTask::TargetType;
using Prefs = Plume::Security::PlayerPrefsAES;
using testing_support::SavedGame;
using Report = std::vector<Pair<int32_t, float>>;

// Areas count from 0 here but from 1 in the stored records: index 1 is written as "Area_2" and
// index 7 as "Area_8".
constexpr int32_t kArea2 = 1, kArea3 = 2;

// Builds what a catch event carries: the area first, then the fish behind a shared pointer to
// const. std::any matches exact types only, so a pointer to a non-const FishData would be another
// payload to whoever casts it.
GameClient::EventArgs Catch(int32_t area, int32_t rare = 1) {
    // The lambda sets the rarity on a plain object, because nothing can be changed once it sits
    // behind the const pointer.
    auto fish = std::make_shared<const UI::FishData>([rare] {
        UI::FishData data;
        data.Rare = rare;
        return data;
    }());
    return {area, fish};
}
// Both values travel as int32_t, in the order kind, then animal; swapping them would still
// compile.
GameClient::EventArgs Interaction(int32_t kind, int32_t animal) { return {kind, animal}; }

// Each test fills the tracker's list by hand, feeds events through Feed or the game's own events,
// and reads progress by position or from the report. Killed and a second SavedGame then show what
// the store alone would bring back.
class TaskTracker : public testing_support::GameTest {
protected:
    // Asks for the instance on each call, so a test that has built another SavedGame reads the
    // list that one loaded. It needs a game to exist already.
    static TaskController& Tracker() { return *TaskController::Ins(); }
    // Feeds one event and returns the TaskFin report it raised (read off the controller's list).
    static Report Feed(const GameClient::EventArgs& args, TS::TaskType type) {
        // Stays empty when no report is raised during the call, and holds the last one when there
        // are several.
        Report report;
        // The listener writes into a local by reference, so it must be removed before Feed
        // returns. A payload of another type would make any_cast throw and fail the test.
        GameClient::EventListener listener(
            [&report](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>& raised) {
                if (raised && !raised->empty()) report = std::any_cast<Report>(raised->front());
            });
        // Registered only around the one call: the report has to be raised inside TaskFin itself,
        // and reports of earlier or later events cannot mix in.
        UI::EventManage::TaskFin.Register(listener);
        Tracker().TaskFin(args, type);
        UI::EventManage::TaskFin.Remove(listener);
        return report;
    }
    // A booted game (its client carries the events), with no task open.
    void Start() {
        BootToBoard();
        ASSERT_NE(TaskController::Ins(), nullptr);
        // Drops what the boot may have loaded, so the positions used by Pro start at 0 with the
        // test's first Add.
        Tracker().tasks.clear();
    }
    // The index is the place in the list, not the task's reflect number: once a task is dropped,
    // those behind it move up. at() throws on a place that is gone instead of reading past the
    // end.
    static float Pro(size_t index) { return Tracker().tasks.at(index)->pro; }
    // Copies the store as it lies on disk without saving first, so the copy has only what a sudden
    // end of the process would leave. The copy goes below the test's data directory and the
    // running game keeps its own files.
    std::filesystem::path Killed(const std::string& name) {
        const auto dir = dataDir() / name;
        SavedGame::CopyStoreFiles(engine::PlayerPrefs::CurrentFile().parent_path(), dir);
        return dir;
    }
};

// Five tasks with reflect numbers 0 to 4 share one list, so a single catch shows which of them
// count it. The report must name the untouched ones too.
TEST_F(TaskTracker, ACatchCountsInItsAreaAndAnywhereAndEveryOpenTaskIsReported) {
    Start();
    Tracker().Add(std::make_unique<TS::FishTaskPlace>(kArea2, 4, 0));
    Tracker().Add(std::make_unique<TS::FishTaskPlace>(TS::kAnyWhere, 4, 1));
    Tracker().Add(std::make_unique<TS::FishTaskPlace>(kArea3, 4, 2));
    Tracker().Add(std::make_unique<TS::FishTaskTarget>(3, 2, 3));
    Tracker().Add(std::make_unique<TS::InteractionTask>(1, Target::AnyOne, 2, 4, 0));

    // A fish of rarity 3 in area index 1 gives 1/4 to the task of that area and to the one for any
    // area, and 1/2 to the rarity task, whose target is 2. The pairs are reflect number and
    // progress, in list order.
    const Report report = Feed(Catch(kArea2, 3), TS::TaskType::FishTask);
    EXPECT_EQ(report, (Report{{0, 0.25f}, {1, 0.25f}, {2, 0.0f}, {3, 0.5f}, {4, 0.0f}}));

    // A fish of another rarity: the rarity task stays; the interaction task ignores catches.
    Feed(Catch(kArea3, 2), TS::TaskType::FishTask);
    // The second fish, rarity 2 in area index 2, moves only the any-area task to 2/4 and the third
    // task to 1/4.
    EXPECT_FLOAT_EQ(Pro(0), 0.25f);
    EXPECT_FLOAT_EQ(Pro(1), 0.5f);
    EXPECT_FLOAT_EQ(Pro(2), 0.25f);
    EXPECT_FLOAT_EQ(Pro(3), 0.5f);
    EXPECT_FLOAT_EQ(Pro(4), 0.0f);
}

// A target of 3 in each of two areas makes 6 catches in all, and progress is the counted catches
// over 6.
TEST_F(TaskTracker, TwoAreasEachCappedAtTheTarget) {
    Start();
    Tracker().Add(std::make_unique<TS::FishTaskPlace2>(3, 5));
    // Three catches fill the first area: 3/6 = 0.5.
    for (int32_t area : {0, 0, 0}) Feed(Catch(area), TS::TaskType::FishTask);
    EXPECT_FLOAT_EQ(Pro(0), 0.5f);
    Feed(Catch(0), TS::TaskType::FishTask);  // a fourth in the same area raises nothing
    EXPECT_FLOAT_EQ(Pro(0), 0.5f);
    Feed(Catch(1), TS::TaskType::FishTask);
    // The first catch in a second area makes (3 + 1) / 6 = 0.6667; had the surplus fourth been
    // counted, this would be 5/6.
    EXPECT_NEAR(Pro(0), 0.6667f, 1e-4);
    Feed(Catch(1), TS::TaskType::FishTask);
    // The sixth counted catch finishes the task. Its report still carries 1.0, although the task
    // has left the list by the time Feed returns.
    const Report last = Feed(Catch(1), TS::TaskType::FishTask);
    EXPECT_EQ(last, (Report{{5, 1.0f}}));
    EXPECT_TRUE(Tracker().tasks.empty());
}

TEST_F(TaskTracker, InteractionRulesByKindAndAnimal) {
    // One event against one task that wants kind 2; targetId matters only to isAppoint and is 0
    // elsewhere.
    struct Case {
        Target target;
        int32_t kind, animal, targetId;
        bool counts;
    };
    // The ids sit on both sides of each rule's edge: 1033 and 1040 count as special while 1032 and
    // 1041 do not, and 1023 lies between two ids that count as cat or dog.
    const Case cases[] = {
        {Target::isCatorDog, 1, 1022, 0, false},  // a stroke is no ball game
        {Target::isCatorDog, 2, 1022, 0, true},   {Target::isCatorDog, 2, 1014, 0, true},
        {Target::isCatorDog, 2, 1024, 0, true},   {Target::isCatorDog, 2, 1027, 0, true},
        {Target::isCatorDog, 2, 1023, 0, false},  {Target::isCatorDog, 2, 1028, 0, false},
        {Target::isSpecial, 2, 1033, 0, true},    {Target::isSpecial, 2, 1040, 0, true},
        {Target::isSpecial, 2, 1032, 0, false},   {Target::isSpecial, 2, 1041, 0, false},
        {Target::isAppoint, 2, 1005, 1005, true}, {Target::isAppoint, 2, 1006, 1005, false},
        {Target::AnyOne, 2, 1001, 0, true},       {Target::AnyOne, 3, 1001, 0, false},
    };
    Start();
    for (const Case& c : cases) {
        // Each case starts with an empty list, so the report has exactly one entry and no progress
        // carries over.
        Tracker().tasks.clear();
        // With a target of 4 a counted event gives 0.25 and cannot finish the task, which would
        // remove it.
        Tracker().Add(std::make_unique<TS::InteractionTask>(2, c.target, 4, 7, c.targetId));
        const Report report = Feed(Interaction(c.kind, c.animal), TS::TaskType::InteractionTask);
        ASSERT_EQ(report.size(), 1u);
        EXPECT_FLOAT_EQ(report[0].right, c.counts ? 0.25f : 0.0f)
            << TS::TargetTypeName(c.target) << " kind " << c.kind << " animal " << c.animal;
    }
    // A kind no task uses changes nothing and is still reported.
    Tracker().tasks.clear();
    Tracker().Add(std::make_unique<TS::InteractionTask>(1, Target::AnyOne, 4, 3, 0));
    EXPECT_EQ(Feed(Interaction(9, 1001), TS::TaskType::InteractionTask), (Report{{3, 0.0f}}));
}

TEST_F(TaskTracker, ATaskIsDroppedExactlyAtItsTargetAndTheStoreFollowsAtOnce) {
    Start();
    // Two tasks count the same catches toward 100 and 200, so one finishes while the other is half
    // way and must survive with its progress.
    auto& storage = *UI::DataStorage::Ins();
    // The counter may start at any value, so only its rise by one is checked later.
    const int32_t redPoints = storage.redpointliucunrenwu;
    int raised = 0;
    GameClient::EventListener red([&raised](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) { ++raised; });
    UI::EventManage::KeepTaskRedPoint.Register(red);

    Tracker().Add(std::make_unique<TS::FishTaskTimes>(100, 0));
    Tracker().Add(std::make_unique<TS::FishTaskTimes>(200, 1));
    // No Save is called in this test: Add has already stored both records.
    EXPECT_EQ(TaskController::SavedCount("FishTaskTimes"), 2);
    for (int i = 0; i < 99; ++i) Feed(Catch(0), TS::TaskType::FishTask);
    EXPECT_FLOAT_EQ(Pro(0), 0.99f);
    ASSERT_EQ(Tracker().tasks.size(), 2u) << "99 of 100 is not done";
    const Report report = Feed(Catch(0), TS::TaskType::FishTask);
    EXPECT_EQ(report, (Report{{0, 1.0f}, {1, 0.5f}}));
    ASSERT_EQ(Tracker().tasks.size(), 1u);
    // The task left is now at index 0 and is told apart by its reflect number, 1.
    EXPECT_EQ(Tracker().tasks[0]->reflect, 1);
    EXPECT_EQ(TaskController::SavedCount("FishTaskTimes"), 1);
    // Records are numbered from 1 within their class, so the second task's record has moved up to
    // number 1. Its fields are progress, reflect number, count and target: 100 of 200 is 0.5.
    EXPECT_EQ(Prefs::GetString("Assets._Game.Scripts.TaskSystem.FishTaskTimes1"), "FishTask*0.5*1*100*200");
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(storage.redpointliucunrenwu, redPoints + 1);
    // Removed while the captured counter is still alive and before another game is loaded.
    UI::EventManage::KeepTaskRedPoint.Remove(red);

    // A kill now loads the task left, not the finished one.
    const auto killed = Killed("killed");
    SavedGame again(killed);
    ASSERT_EQ(Tracker().tasks.size(), 1u);
    EXPECT_EQ(Tracker().tasks[0]->ToString(), "FishTask*0.5*1*100*200");
}

TEST_F(TaskTracker, RecordsRoundTripAndLoadGroupedByClass) {
    Start();
    {
        // Added in an order unlike the one they load in, so the expected list proves the grouping
        // by class.
        Tracker().Add(std::make_unique<TS::InteractionTask>(3, Target::isAppoint, 5, 9, 1012));
        Tracker().Add(std::make_unique<TS::FishTaskPlace2>(2, 4));
        Tracker().Add(std::make_unique<TS::FishTaskPlace>(TS::kAnyWhere, 3, 2));
        Tracker().Add(std::make_unique<TS::FishTaskTarget>(4, 3, 1));
        Tracker().Add(std::make_unique<TS::FishTaskTimes>(6, 0));
        // Rarity 4 counts for the rarity task (1/3). The next fish, rarity 1 in area index 7, does
        // not, but it brings the two-area task to 2/4, the any-area task to 2/3 and the plain
        // count to 2/6.
        Feed(Catch(kArea3, 4), TS::TaskType::FishTask);
        Feed(Catch(7, 1), TS::TaskType::FishTask);
        Feed(Interaction(3, 1012), TS::TaskType::InteractionTask);
        // The tracker writes its records to the prefs first and the prefs then go to disk, where
        // Killed copies them; the other way round the copy could miss the last progress.
        Tracker().Save();
        engine::PlayerPrefs::Save();
    }
    const auto saved = Killed("saved");
    SavedGame game(saved);
    std::vector<std::string> records;
    for (const auto& task : Tracker().tasks) records.push_back(task->ToString());
    EXPECT_EQ(records, (std::vector<std::string>{
                           "FishTask*0.6666667*2*AnyWhere*2*3",
                           "FishTask*0.5*4*2*Area_3*1*Area_8*1",
                           "FishTask*0.3333333*1*4*1*3",
                           "FishTask*0.3333333*0*2*6",
                           "InteractionTask*0.2*9*3*1012*isAppoint*1*5",
                       }));
}

TEST_F(TaskTracker, ABadRecordIsLoggedAndSkippedLikeAMissingOne) {
    {
        // The inner game only provides a store to write raw records into, and its scope ends
        // before the second game loads the same directory.
        SavedGame game(dataDir());
        // Announces five records, so loading must go on past the three bad ones and also look for
        // the fifth.
        Prefs::SetInt("TaskSystem_FishTaskPlace", 5);
        // The only good record of the five: 1 of 2 caught in Area_2. The following ones have an
        // area that cannot be read, a target of 0 and a progress that is no number.
        Prefs::SetString("Assets._Game.Scripts.TaskSystem.FishTaskPlace1", "FishTask*0.5*0*Area_2*1*2");
        Prefs::SetString("Assets._Game.Scripts.TaskSystem.FishTaskPlace2", "FishTask*0*1*Area_9*0*2");
        Prefs::SetString("Assets._Game.Scripts.TaskSystem.FishTaskPlace3", "FishTask*0*2*Area_1*0*0");
        Prefs::SetString("Assets._Game.Scripts.TaskSystem.FishTaskPlace4", "FishTask*x*3*Area_1*0*2");
        // record 5 is missing
        Prefs::SetInt("TaskSystem_InteractionTask", 1);
        Prefs::SetString("Assets._Game.Scripts.TaskSystem.InteractionTask1", "InteractionTask*0*4*1*0*Nobody*0*2");
    }
    // Must exist before the second game is built, since that is when the records are read and the
    // complaints logged.
    engine::LogCapture log;
    SavedGame game(dataDir());
    ASSERT_EQ(Tracker().tasks.size(), 1u);
    EXPECT_EQ(Tracker().tasks[0]->ToString(), "FishTask*0.5*0*Area_2*1*2");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "FishTaskPlace2\" cannot be read"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "FishTaskPlace3\" has the target 0"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "FishTaskPlace4\" cannot be read"), 1u);
    // A missing record is only a warning, while a damaged one is an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no record \"Assets._Game.Scripts.TaskSystem.FishTaskPlace5\""), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no target type \"Nobody\""), 1u);
    // The next save keeps what was read and counts it right.
    Tracker().Save();
    // The announced 5 shrinks to the one record kept, and the interaction count falls to 0, so the
    // bad records are not asked for again.
    EXPECT_EQ(TaskController::SavedCount("FishTaskPlace"), 1);
    EXPECT_EQ(TaskController::SavedCount("InteractionTask"), 0);
}

TEST_F(TaskTracker, AKillAfterAddKeepsTheTask) {
    Start();
    // Neither the tracker nor the prefs are saved by the test after this, so the record must reach
    // the disk within Add.
    Tracker().Add(std::make_unique<TS::FishTaskPlace>(kArea2, 3, 6));
    const auto killed = Killed("killed");
    SavedGame again(killed);
    ASSERT_EQ(Tracker().tasks.size(), 1u);
    EXPECT_EQ(Tracker().tasks[0]->ToString(), "FishTask*0*6*Area_2*0*3");
}

// In a booted game the tracker hears the catch dialog's event.
TEST_F(TaskTracker, InABootedGameTheCatchEventReachesTheTracker) {
    Start();
    Tracker().Add(std::make_unique<TS::FishTaskPlace>(TS::kAnyWhere, 4, 0));
    Seconds(1.5);
    // Triggers the game event instead of calling TaskFin as Feed does, so the tracker's own
    // subscription is what is tested.
    UI::EventManage::FishTask.Trigger(Catch(kArea2));
    EXPECT_FLOAT_EQ(Pro(0), 0.25f);
}

// The close-up board's stroke reaches the tracker as an interaction of kind 1 with the animal's kind.
TEST_F(TaskTracker, AStrokeOnTheBoardCountsForTheAnimalsKind) {
    // Committed before the boot, which then loads a park whose first owned animal is of kind 1001.
    SavedGame(dataDir()).GuideDone().LandAnimals(0, 1001, 1).Commit();
    Start();
    Seconds(3);
    // Three tasks separate the conditions: the right animal and kind, another animal with the same
    // kind, and any animal with kind 2. Only the first may move, to 1/2.
    Tracker().Add(std::make_unique<TS::InteractionTask>(1, Target::isAppoint, 2, 0, 1001));
    Tracker().Add(std::make_unique<TS::InteractionTask>(1, Target::isAppoint, 2, 1, 1002));
    Tracker().Add(std::make_unique<TS::InteractionTask>(2, Target::AnyOne, 2, 2, 0));
    UI::InteractiveBoard::Show(UI::ModAnimals::Ins()->own_animals().at(0));
    Seconds(2);
    ASSERT_NE(UI::InteractiveBoard::Ins(), nullptr);
    UI::ModAnimals::Ins()->SetPowerValue(50);
    UI::InteractiveBoard::Ins()->OnStrokeBtnClick();
    EXPECT_FLOAT_EQ(Pro(0), 0.5f);
    EXPECT_FLOAT_EQ(Pro(1), 0.0f);
    EXPECT_FLOAT_EQ(Pro(2), 0.0f);
    // The flag is static and would otherwise keep its value for the tests that run after this one.
    UI::PhotoDialog::IsPhoto = false;
}

}  // namespace
