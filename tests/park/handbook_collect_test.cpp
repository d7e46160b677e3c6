// The item handbook in the store of a booted game: collecting items, their red points and stock,
// crediting the collection tasks (an item's count, a category's rarity-5 items), the queries, the
// prize buckets, saving and a restart, and the checks of the handbook tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/UIScript.h"
#include "foundation/modules/BaseModJson.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "support/GameTest.h"

using UI::DataStorage;
using UI::TuJianDataPtr;
using UI::TuJianTaskDataPtr;

namespace {

// Fruit 1-3, a vegetable, a rarity-5 fish and a second fish.
const char* kEntries = R"([
  {"No":1,"Rarity":1,"Name":"tj_apple","Intro":"tj_apple_intro"},
  {"No":2,"Rarity":2,"Name":"tj_pear","Intro":"tj_pear_intro"},
  {"No":3,"Rarity":5,"Name":"tj_golden_peach","Intro":"tj_golden_peach_intro"},
  {"No":10001,"Rarity":1,"Name":"tj_carrot","Intro":"tj_carrot_intro"},
  {"No":30001,"Rarity":5,"Name":"tj_golden_carp","Intro":"tj_golden_carp_intro"},
  {"No":30002,"Rarity":5,"Name":"tj_golden_koi","Intro":"tj_golden_koi_intro"}
])";
// Content is a run of number_count pairs. "1_3_2_2" asks for 3 of entry 1 and 2 of entry 2, so one
// collection is worth 1/5 of that task. "30000_2" names a category instead of an entry and is
// credited by two different rarity-5 fish. "10001_101" has a count large enough to show how
// completion behaves just short of the full number.
const char* kTasks = R"([
  {"No":1,"Name":"tj_task_1","Content":"1_3_2_2","ReWard":"r","ReWardType":3,"ReWardContent":0,"ReWardRange":10},
  {"No":2,"Name":"tj_task_2","Content":"30000_2","ReWard":"r","ReWardType":3,"ReWardContent":2,"ReWardRange":10},
  {"No":3,"Name":"tj_task_3","Content":"30001_1","ReWard":"r","ReWardType":3,"ReWardContent":2,"ReWardRange":10},
  {"No":4,"Name":"tj_task_4","Content":"10001_101","ReWard":"r","ReWardType":4,"ReWardContent":0,"ReWardRange":0.1}
])";

// Fixture for the tests that need a running game. SetUp only prepares the tables; each test calls
// Start itself, so it can swap tables or begin a log capture before the boot reads them.
class Handbook : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseTables({{"IllustratedHandbookData", kEntries}, {"IllustratedHandbookTask", kTasks}});
    }
    void TearDown() override {
        // The listener captures this, so it has to leave the static event before the fixture is
        // destroyed. The optional is empty when Start did not get as far as registering it.
        if (reachListener_) UI::EventManage::TujianTaskReach.Remove(*reachListener_);
        GameTest::TearDown();
        engine::Resources::UnloadAll();
    }
    // Builds a private copy of the shipped resources and overwrites only the named tables, so the
    // other tables stay real. It must run before Start. A second call starts again from the source
    // tree, which drops the tables of the first.
    void UseTables(const std::map<std::string, std::string>& tables) {
        const auto root = dataDir() / "resources";
        // A recursive copy without an overwrite option fails on files that already exist, so the
        // old tree goes first.
        std::filesystem::remove_all(root);
        std::filesystem::copy(PARK_SOURCE_DIR "/resources", root, std::filesystem::copy_options::recursive);
        for (const auto& [name, text] : tables) std::ofstream(root / (name + ".json")) << text;
        Set("resources-dir", root.string());
        // Drops what was loaded before, so the next load reads from the new directory.
        engine::Resources::UnloadAll();
    }
    void Start() {
        Boot();
        // Boot alone is not enough: the tests use both singletons, which come into being while
        // frames run.
        ASSERT_TRUE(RunUntil([] { return DataStorage::Ins() && UI::DataConfig::Ins(); }));
        Frames(2);
        // Counting starts after the boot, so reaches_ holds only events caused by the test's own
        // steps, and starts from 0 again after a Restart.
        reaches_ = 0;
        reachListener_ = GameClient::EventListener(
            [this](const GameClient::ClientEvent&, const std::optional<GameClient::EventArgs>&) { ++reaches_; });
        UI::EventManage::TujianTaskReach.Register(*reachListener_);
    }
    // Saves the store, ends the run and starts again on the same data.
    void Restart() {
        // The store writes its values to the prefs first and the prefs are then saved; both must
        // happen before ResetProcess, or the new run would not see them. References and pointers
        // taken from the old store must not be used afterwards; fetch them again through Store,
        // Entry or Task.
        Store().Save();
        engine::PlayerPrefs::Save();
        UI::EventManage::TujianTaskReach.Remove(*reachListener_);
        reachListener_.reset();
        ResetProcess();
        UI::BaseModJson::ReleaseAllHeld();
        Start();
    }
    static DataStorage& Store() { return *DataStorage::Ins(); }
    // Needs tujianDatas to be built already: it stays null in a run until something reads the
    // handbook, so a Collect or a query has to come first. An unknown number throws, which fails
    // the test instead of handing back a wrong entry.
    static UI::TuJianData& Entry(int32_t no) {
        for (const auto& data : *Store().tujianDatas)
            if (data->config->no == no) return *data;
        throw std::runtime_error("no entry " + std::to_string(no));
    }
    // Looks through the claimed list (index true) before the open one (index false), so a test
    // finds a task wherever it currently sits. An unknown name gives nullptr, which the callers do
    // not check for.
    static TuJianTaskDataPtr Task(const std::string& name) {
        for (bool claimed : {true, false})
            for (const auto& task : Store().GetTuJianTaskDatasbyType()[claimed])
                if (task->taskConfig->Name == name) return task;
        return nullptr;
    }
    // How many toasts show this text now.
    static int Toasts(const std::string& text) {
        // Counts matches in the text dump of the UI, quotes included, so "Apple" does not match a
        // longer text. Anything else on screen with the same text counts too, which is why tests
        // compare with a number taken beforehand.
        const std::string dump = engine::UIScript::Dump();
        const std::string needle = "text=\"" + text + "\"";
        int n = 0;
        for (size_t at = dump.find(needle); at != std::string::npos; at = dump.find(needle, at + 1)) ++n;
        return n;
    }
    static bool Collect(const char* name, int times = 1) {
        bool ok = true;
        // The call stands left of the &&, so the remaining collections still happen after one has
        // failed; the other order would skip them.
        for (int i = 0; i < times; ++i) ok = Store().AddTujianTimesByName(name) && ok;
        return ok;
    }

    int reaches_ = 0;
    std::optional<GameClient::EventListener> reachListener_;
};

TEST_F(Handbook, CollectingAFruitTheFirstAndTheSecondTime) {
    Start();
    const int before = Toasts("Apple");
    EXPECT_FALSE(Store().AddTujianTimesByName("tj_nothing"));
    EXPECT_FALSE(Store().AddTujianTimesByName("tj_nothing"));
    EXPECT_EQ(Toasts("tj_nothing"), 0) << "an unknown name shows nothing";
    EXPECT_EQ(reaches_, 0);

    ASSERT_TRUE(Collect("tj_apple"));
    EXPECT_EQ(Entry(1).getTimes, 1);
    EXPECT_EQ(Entry(1).leave, 1);
    EXPECT_TRUE(Entry(1).isNew);
    EXPECT_EQ(Store().redpointshuiguo, 1);
    EXPECT_EQ(Store().fruitcount, 1);
    EXPECT_TRUE(Store().RedPoint4TujianOut);
    // The first collection of an entry raises the event once; the second one below leaves the
    // count at 1.
    EXPECT_EQ(reaches_, 1);
    Frames(1);
    EXPECT_EQ(Toasts("Apple"), before + 1) << engine::UIScript::Dump();
    // One of the 3 + 2 collections the task asks for.
    EXPECT_FLOAT_EQ(Task("tj_task_1")->pro, 1.0f / 5);

    // Cleared by hand so that the check after the second collection can tell whether the flag was
    // set again.
    Store().RedPoint4TujianOut = false;
    Seconds(3);  // the first toast is gone
    // The old toast must have left the screen, otherwise one match after the next collection could
    // be either toast.
    ASSERT_EQ(Toasts("Apple"), before);
    ASSERT_TRUE(Collect("tj_apple"));
    EXPECT_EQ(Entry(1).getTimes, 2);
    EXPECT_EQ(Entry(1).leave, 2);
    EXPECT_EQ(Store().fruitcount, 2);
    EXPECT_EQ(Store().redpointshuiguo, 1);
    EXPECT_FALSE(Store().RedPoint4TujianOut);
    EXPECT_EQ(reaches_, 1);
    Frames(1);
    EXPECT_EQ(Toasts("Apple"), before + 1) << "the name shows on every collection";
    EXPECT_FLOAT_EQ(Task("tj_task_1")->pro, 2.0f / 5);

    ASSERT_TRUE(Collect("tj_carrot"));
    EXPECT_EQ(Store().fruitcount, 2) << "only fruit feeds the feeding game";
    EXPECT_EQ(Store().redpointshucai, 1);
}

TEST_F(Handbook, ATaskCountsCollectionsUpToItsCounts) {
    Start();
    // Three apples and one pear make 4/5, one collection short of completing tj_task_1.
    Collect("tj_apple", 3);
    Collect("tj_pear", 1);
    EXPECT_FALSE(Store().RedPoint4TujianIn);
    // Taken here because the first apple and the first pear have already raised the event; the
    // difference isolates the one raised by completion.
    const int before = reaches_;
    Collect("tj_pear", 1);
    EXPECT_NEAR(Task("tj_task_1")->pro, 1.0f, 1e-5);
    EXPECT_TRUE(Store().RedPoint4TujianIn) << "complete sets both red points with the handbook closed";
    EXPECT_TRUE(Store().RedPoint4TujianOut);
    EXPECT_EQ(reaches_, before + 1);
    const float done = Task("tj_task_1")->pro;
    Collect("tj_apple", 1);
    Collect("tj_pear", 1);
    // Compared exactly, unlike the check against 1 above: the surplus collections must leave the
    // value untouched, not merely close.
    EXPECT_EQ(Task("tj_task_1")->pro, done) << "a sixth collection adds nothing";
}

TEST_F(Handbook, ARarityFiveItemCreditsItsCategoryOnce) {
    Start();
    Collect("tj_golden_carp");
    EXPECT_FLOAT_EQ(Task("tj_task_2")->pro, 0.5f) << "the category credit of a first rarity-5 fish";
    EXPECT_FLOAT_EQ(Task("tj_task_3")->pro, 1.0f) << "and its own number";
    // The own count of the carp rises to 2, but the category credit depends on the first
    // collection of each rarity-5 entry.
    Collect("tj_golden_carp");
    EXPECT_FLOAT_EQ(Task("tj_task_2")->pro, 0.5f) << "a second catch of it is no new rarity-5 fish";
    EXPECT_FLOAT_EQ(Task("tj_task_3")->pro, 1.0f) << "its count of 1 is used up";
    Collect("tj_golden_koi");
    EXPECT_FLOAT_EQ(Task("tj_task_2")->pro, 1.0f);
    // Three fish were caught, yet a category number answers 2, the number of different rarity-5
    // entries collected. An entry's own number counts every catch, so 30001 gives 2 as well, for
    // another reason.
    EXPECT_EQ(Store().GetTujianTimesByNo(30000), 2);
    EXPECT_EQ(Store().GetTujianTimesByNoAndRarity(30000, 5), 2);
    EXPECT_EQ(Store().GetTujianTimesByNoAndRarity(30000, 4), 0);
    EXPECT_EQ(Store().GetTujianTimesByNo(30001), 2);
    EXPECT_EQ(Store().GetTujianTimesByNo(30009), 0);
}

TEST_F(Handbook, CountsOfAHundredAndOneCompleteOneCollectionEarly) {
    Start();
    // 99/101 is about 0.980 and does not complete the task; 100/101 is about 0.9901 and does.
    // Completion is therefore reached slightly below 1, and with a count of 101 a single missing
    // collection fits into that gap.
    Collect("tj_carrot", 99);
    EXPECT_FALSE(Store().RedPoint4TujianIn);
    Collect("tj_carrot");
    EXPECT_GT(Task("tj_task_4")->pro, 0.99f);
    EXPECT_TRUE(Store().RedPoint4TujianIn);
}

TEST_F(Handbook, SavedAndLoadedAgainWithAClaimedTaskAtExactlyAHundred) {
    Start();
    Collect("tj_apple", 2);
    Collect("tj_golden_carp");
    // A reference to the store's own lists, so the edits below change what Save writes. It belongs
    // to the old run and is not used after Restart.
    auto& lists = Store().GetTuJianTaskDatasbyType();
    TuJianTaskDataPtr claimed = Task("tj_task_3");
    // Imitates a claim by hand: the progress goes from 1 to 101.9 and the task moves from the open
    // list to the claimed one. After loading, the value is exactly 100, so the surplus does not
    // survive a save.
    claimed->pro += 100.9f;
    std::erase(lists[false], claimed);
    lists[true].push_back(claimed);
    Restart();
    EXPECT_EQ(Store().GetTujianTimesByNo(1), 2);
    EXPECT_EQ(Entry(1).leave, 2);
    EXPECT_TRUE(Entry(30001).isNew);
    EXPECT_EQ(Store().fruitcount, 2);
    EXPECT_EQ(Store().redpointyulei, 1);
    ASSERT_EQ(Store().GetTuJianTaskDatasbyType()[true].size(), 1u);
    EXPECT_EQ(Store().GetTuJianTaskDatasbyType()[true][0]->taskConfig->Name, "tj_task_3");
    EXPECT_EQ(Store().GetTuJianTaskDatasbyType()[true][0]->pro, 100.0f);
    EXPECT_FLOAT_EQ(Task("tj_task_1")->pro, 0.4f);
    // Four tasks less the claimed one: a task must not come back in both lists.
    EXPECT_EQ(Store().GetTuJianTaskDatasbyType()[false].size(), 3u);
}

TEST_F(Handbook, ListsNeverBuiltInARunLeaveTheirSavedValues) {
    Start();
    Collect("tj_pear", 3);
    Restart();
    // Nothing reads the handbook in this run.
    Store().Save();
    engine::PlayerPrefs::Save();
    // Read straight from the prefs, under the entry's name as key. Asking the store could build
    // the lists and spoil the condition under test, which the null check on the next line
    // confirms: saving with no lists built must not replace the 3.
    EXPECT_EQ(Plume::Security::PlayerPrefsAES::GetInt("tj_pear", 0), 3);
    EXPECT_EQ(Store().tujianDatas, nullptr);
}

TEST_F(Handbook, StockAndTheFeedingGamesPick) {
    Start();
    int32_t no = -1;
    // The number is an output argument that is written only when an entry is found, hence the -1
    // put in beforehand.
    EXPECT_EQ(Store().GetFruitRandom(no), nullptr);
    EXPECT_EQ(no, -1) << "nothing held leaves the number";
    Collect("tj_carrot");
    EXPECT_NE(Store().GetFruitRandom(no), nullptr);
    EXPECT_EQ(no, 10001) << "a vegetable when no fruit is held";
    Collect("tj_pear");
    Store().GetFruitRandom(no);
    EXPECT_EQ(no, 2) << "the first held entry in table order";
    Store().MinusLeavebyNo(2);
    // The pear's stock was 1, so this second call meets 0. Stock and collection count are
    // separate: using up a fruit leaves getTimes at 1.
    Store().MinusLeavebyNo(2);
    EXPECT_EQ(Entry(2).leave, 0) << "never below 0";
    EXPECT_EQ(Entry(2).getTimes, 1);
    // An unknown number is ignored. With the pear at 0, the pick falls back to the carrot.
    Store().MinusLeavebyNo(99);
    Store().GetFruitRandom(no);
    EXPECT_EQ(no, 10001);
    EXPECT_EQ(Store().GetTujianRarityByName("tj_golden_carp"), 5);
    EXPECT_EQ(Store().GetTujianRarityByName("none"), 1);
    EXPECT_EQ(Store().GetTujianNoByName("tj_carrot"), 10001);
    EXPECT_EQ(Store().GetTujianNoByName("none"), 0);
    EXPECT_FALSE(Store().AddTujianTimesRandom()) << "it always answers false";
}

// ArrayContain reads number and count pairs, sums the counts into total and reports the count of
// the number looked for. With {1,3,1,4} and input 1 the total is 7 and the later pair wins with 4.
// In {1,3,2} the last number has no partner, so it is neither found nor added.
TEST(HandbookArrays, PairsTotalsAndTheLastMatch) {
    struct Case {
        std::vector<int32_t> content;
        int32_t input;
        bool found;
        int32_t total, count;
    } cases[] = {
        {{1, 3, 2, 2}, 2, true, 5, 2},
        {{1, 3, 2, 2}, 9, false, 5, -7},
        {{1, 3, 1, 4}, 1, true, 7, 4},
        {{1, 3, 2}, 2, false, 3, -7},
        {{}, 1, false, 0, -7},
    };
    for (const Case& c : cases) {
        // The odd start values show what gets written: total is set in every case, even to 0 for
        // an empty list, while count keeps -7 when nothing matches.
        int32_t total = -1, count = -7;
        EXPECT_EQ(DataStorage::ArrayContain(c.content, c.input, total, count), c.found);
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(count, c.count);
    }
}

// GetTuJianDatasbyRarity is static and works on the list it is given, so no game is booted here.
TEST(HandbookBuckets, CollectedUnknownAndRareRebalanced) {
    auto entry = [](int32_t no, int32_t rarity, int32_t times) {
        return std::make_shared<UI::TuJianData>(times, 0, false, std::make_shared<UI::TuJianConfig>(no, rarity, "n", "i"));
    };
    auto numbers = [](const std::vector<TuJianDataPtr>& list) {
        std::vector<int32_t> out;
        for (const auto& d : list) out.push_back(d->config->no);
        return out;
    };
    // Nothing collected: bucket 1 takes the first never-collected entry.
    std::vector<TuJianDataPtr> none = {entry(1, 1, 0), entry(2, 2, 0), entry(3, 5, 0)};
    auto b = DataStorage::GetTuJianDatasbyRarity(none);
    EXPECT_EQ(numbers(b[1]), (std::vector<int32_t>{1}));
    EXPECT_EQ(numbers(b[2]), (std::vector<int32_t>{2}));
    EXPECT_EQ(numbers(b[3]), (std::vector<int32_t>{3}));
    // Twelve collected and three not: ten collected move over.
    std::vector<TuJianDataPtr> most;
    for (int i = 1; i <= 15; ++i) most.push_back(entry(i, 1, i <= 12 ? 1 : 0));
    b = DataStorage::GetTuJianDatasbyRarity(most);
    // The twelve collected entries start in bucket 1 and the three uncollected in bucket 2. Moving
    // entries 1 to 10 leaves 11 and 12 behind and appends the ten after 13, 14 and 15, so index 3
    // of bucket 2 holds entry 1.
    EXPECT_EQ(numbers(b[1]), (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(b[2].size(), 13u);
    EXPECT_EQ(b[2][3]->config->no, 1);
    EXPECT_EQ(most.size(), 15u) << "the input is not changed";
}

TEST_F(Handbook, BadRowsAreLeftOutAndNamed) {
    // Replaces the tables from SetUp before the boot. Only row 0 of the entries is good; the rest
    // have a repeated number, rarity 6, a repeated name, the number 10000 and a missing Intro, in
    // that order.
    UseTables({{"IllustratedHandbookData", R"([
  {"No":1,"Rarity":1,"Name":"tj_a","Intro":"i"},
  {"No":1,"Rarity":1,"Name":"tj_b","Intro":"i"},
  {"No":2,"Rarity":6,"Name":"tj_c","Intro":"i"},
  {"No":3,"Rarity":1,"Name":"tj_a","Intro":"i"},
  {"No":10000,"Rarity":1,"Name":"tj_d","Intro":"i"},
  {"No":4,"Rarity":1,"Name":"tj_e"}
])"},
               {"IllustratedHandbookTask", R"([
  {"No":1,"Name":"t1","Content":"1_2","ReWard":"r","ReWardType":3,"ReWardContent":0,"ReWardRange":1},
  {"No":2,"Name":"t2","Content":"1_x","ReWard":"r","ReWardType":3,"ReWardContent":0,"ReWardRange":1},
  {"No":3,"Name":"t3","Content":"9_1","ReWard":"r","ReWardType":3,"ReWardContent":0,"ReWardRange":1},
  {"No":4,"Name":"t4","Content":"1_0","ReWard":"r","ReWardType":3,"ReWardContent":0,"ReWardRange":1},
  {"No":5,"Name":"t5","Content":"1_1_2","ReWard":"r","ReWardType":3,"ReWardContent":0,"ReWardRange":1},
  {"No":6,"Name":"t1","Content":"1_1","ReWard":"r","ReWardType":3,"ReWardContent":0,"ReWardRange":1},
  {"No":7,"Name":"t7","Content":"0_1","ReWard":"r","ReWardType":9,"ReWardContent":0,"ReWardRange":1},
  {"No":8,"Name":"t8","Content":"99999999999_1","ReWard":"r","ReWardType":3,"ReWardContent":0,"ReWardRange":1}
])"}});
    // Must exist before Start, because the tables are checked and the errors logged during the
    // boot.
    engine::LogCapture log;
    Start();
    EXPECT_EQ(UI::DataConfig::Ins()->GetTuJianConfigs().size(), 1u);
    EXPECT_EQ(UI::DataConfig::Ins()->GetTuJianTaskConfigs().size(), 1u);
    // Rows are numbered from 0, so the good first row is not in the range. Each bad row is
    // reported exactly once.
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"IllustratedHandbookData\" row " + std::to_string(row)), 1u) << row;
    // The bad task rows have, in order: a count that is no number, an entry 9 missing from the
    // entry table, a count of 0, a number without a count, a repeated name, reward type 9, and a
    // number too large for 32 bits.
    for (int row = 1; row <= 7; ++row)
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"IllustratedHandbookTask\" row " + std::to_string(row)), 1u) << row;
}

}  // namespace
