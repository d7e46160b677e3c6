// The retention week: its days counted on the game clock's UTC day in any device zone (a first
// start, a player back after days away, the eighth day), the tasks handed to the tracker only once
// it takes them, the tracker's progress, the sign, claim and exchange rules with each refusal, the
// malformed tables, and the week's dialog and the activity centre's two tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/keep/AcTotalDialog.h"
#include "activities/keep/KeepActivityDialog.h"
#include "activities/keep/KeepActivityExchageDialog.h"
#include "activities/keep/KeepActivityTaskDialog.h"
#include "activities/keep/KeepCells.h"
#include "activities/keep/KeepRules.h"
#include "activities/tasks/FishTaskPlace.h"
#include "activities/tasks/InteractionTask.h"
#include "activities/tasks/TaskController.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/CommonTip.h"
#include "game/data/DataConfig.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "game/data/ModTime.h"
#include "game/lands/LandMod.h"
#include "json/JToken.h"
#include "support/GameTest.h"
#include "support/SavedGame.h"

namespace {

using UI::DataConfig;
using UI::DataStorage;
using UI::KeepRules;
using UI::KeepTaskOrder;
using Prefs = Plume::Security::PlayerPrefsAES;

constexpr int64_t kDay = 86400;
constexpr int64_t kToday = 20458;                        // 2026-01-05 (UTC)
// In seconds: 20458 * 86400 + 36005 = 1767607205. The clock takes milliseconds, so it is
// multiplied by 1000 where it is used.
constexpr int64_t kNow = kToday * kDay + 10 * 3600 + 5;  // 10:00:05 UTC
// Offsets from UTC in seconds: none, five hours behind and eight hours ahead. Local time at kNow
// is then 10:00:05, 05:00:05 and 18:00:05, while the UTC day stays the same.
constexpr int32_t kZones[] = {0, -18000, 28800};

// The tests write a saved game, boot it at a fixed moment and let the delayed day check run, then
// call KeepRules or tap the dialogs and read DataStorage, the tracker and the toast. Slots number
// the week's tasks across its rows: row * 2 for the first task of a day and row * 2 + 1 for the
// second, so day 3 (row 2) has slots 4 and 5.
class KeepActivity : public testing_support::GameTest {
protected:
    // Some tests call TearDown and SetUp themselves to start a second game, so the recorded orders
    // are cleared here and not left to the fixture's construction.
    void SetUp() override {
        GameTest::SetUp();
        taken.clear();
    }
    // Both are static and outlive the game. One test installs a hook that refers to its own local
    // variables, so it must be replaced before another test can call it.
    void TearDown() override {
        DataStorage::AddTrackerTask = &KeepRules::HandToTracker;
        UI::GameData::IsGuideDone = false;
        GameTest::TearDown();
    }
    // A tutorial-done game whose clock last counted `lastDay` (none: a first start), booted at
    // `now` in device zone `zone`, run until its day check is done.
    void Play(std::optional<int64_t> lastDay, const std::function<void(DataStorage&)>& edit = {}, int32_t zone = 0,
              const std::function<void()>& beforeDayCheck = {}) {
        const int64_t now = kNow;
        {
            // The inner block ends the saved game's lifetime before the boot, so the two never
            // work on the data folder at the same time.
            testing_support::SavedGame saved(dataDir());
            saved.GuideDone();
            // Without a last day the save holds none, which is what makes the boot a first start.
            if (lastDay) saved.LastDay(*lastDay);
            saved.Edit([&](UI::GameData&, DataStorage& storage) {
                // An empty std::function throws when called, so the optional edits are tested
                // first.
                if (edit) edit(storage);
            });
        }
        // The clock is set before the boot, so everything the boot reads from it already has the
        // chosen moment and zone.
        engine::Clock::UseSimulated(now * 1000, zone);
        BootToBoard();
        // Runs between the boot and the delayed day check, the only point where a test can change
        // what that check will find.
        if (beforeDayCheck) beforeDayCheck();
        // One second more than the delay, so the check has run by the time Play returns.
        Seconds(UI::ModTime::kNewDayDelay + 1);
    }
    // Day `constday` of a week that started on `constday - 1` days ago, with the tasks of the days
    // before today handed over; the day check of today is done.
    void PlayDay(int32_t constday, const std::function<void(DataStorage&)>& edit = {}) {
        // The last counted day is today, so the day check finds no new day and leaves constday as
        // written here.
        Play(kToday, [&](DataStorage& s) {
            s.firstKeepAc = false;
            s.constday = constday;
            // Equal to constday, so the week counts as handed over up to today and this boot adds
            // no tasks to the tracker.
            s.taskAddDay = constday;
            s.canSign = true;
            if (edit) edit(s);
        });
        // The week's first day plus seven, as a day number. For day 7 that is 20458 - 7 + 1 + 7 =
        // 20459, the next midnight; for day 2 it is 20464.
        Prefs::SetLong(DataStorage::kKeepDeadLineKey, kToday - constday + 1 + 7);
    }
    // Fetched on each call, because a test that restarts the game gets a new instance.
    static DataStorage& S() { return *DataStorage::Ins(); }
    // Empty unless the tip is on screen at this moment, so text left in a hidden tip does not
    // count.
    static std::string Toast() {
        UI::CommonTip* tip = UI::CommonTip::Ins();
        return tip && tip->content && tip->gameObject()->activeInHierarchy() ? tip->content->text() : std::string();
    }
    static std::string T(const char* key) { return Plume::Localization::LocalizedUtil::T(key); }
    static engine::GameObject* Node(const std::string& path) { return engine::UIScript::FindNode(path); }
    static bool Open(const std::string& path) {
        engine::GameObject* node = Node(path);
        return node && node->activeInHierarchy();
    }
    static std::string Text(const std::string& path) {
        engine::GameObject* node = Node(path);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("<none>");
    }
    // Reports that the click reached something clickable, not that it had an effect: tapping a
    // sign cell that is not today's returns true and changes nothing.
    static bool Tap(const std::string& path) { return engine::UIScript::Tap(path).clicked; }
    // The slots of the tracker's open tasks, in the order it took them.
    static std::vector<int32_t> Slots() {
        std::vector<int32_t> slots;
        for (const auto& task : Tracker().tasks) slots.push_back(task->reflect);
        return slots;
    }
    static Assets::Game::Scripts::TaskSystem::TaskController& Tracker() {
        return *Assets::Game::Scripts::TaskSystem::TaskController::Ins();
    }

    // The orders accepted by the hook that one test puts in the tracker's place.
    std::vector<KeepTaskOrder> taken;
};

TEST_F(KeepActivity, AFirstStartBeginsTheWeekWithItsDeadlineAndDayOnesTasksInEveryDeviceZone) {
    for (const int32_t zone : kZones) {
        Play(std::nullopt, {}, zone);
        EXPECT_EQ(S().constday, 1) << "zone " << zone;
        EXPECT_TRUE(S().canSign);
        EXPECT_FALSE(S().firstKeepAc);
        EXPECT_EQ(S().taskAddDay, 1);
        // The stored deadline is a day number, 20458 + 7 = 20465, and the getter turns it into
        // seconds at that UTC midnight. Neither may move with the device zone.
        EXPECT_EQ(Prefs::GetLong(DataStorage::kKeepDeadLineKey, 0), kToday + 7) << "zone " << zone;
        EXPECT_EQ(DataStorage::GetKeepacDeadLine(), (kToday + 7) * kDay);
        // Row 0 ships "2_3" and "7_1": strokes of any animal, then a catch anywhere.
        ASSERT_EQ(Slots(), (std::vector<int32_t>{0, 1})) << "zone " << zone;
        // The tracker holds its tasks through a base type, so the cast also proves which kind of
        // task the table text became. In "2_3" the part after the underscore is the target, 3.
        const auto* stroke = dynamic_cast<const Assets::Game::Scripts::TaskSystem::InteractionTask*>(Tracker().tasks[0].get());
        ASSERT_NE(stroke, nullptr);
        EXPECT_EQ(stroke->interType, 1);
        EXPECT_EQ(stroke->Target(), 3);
        const auto* fish = dynamic_cast<const Assets::Game::Scripts::TaskSystem::FishTaskPlace*>(Tracker().tasks[1].get());
        ASSERT_NE(fish, nullptr);
        EXPECT_EQ(fish->place, KeepTaskOrder::kAnyWhere);
        // Ends this zone's game and starts a fresh one for the next zone. After the last zone it
        // leaves a set-up fixture for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(KeepActivity, APlayerBackAfterThreeDaysSkipsThemWithOneSignAndAllMissedTasks) {
    // Last counted three days ago on day 2, so the week stands at 2 + 3 = 5. The days away count
    // although nobody played them.
    Play(kToday - 3, [](DataStorage& s) {
        s.firstKeepAc = false;
        s.constday = 2;
        s.taskAddDay = 2;
        s.signTimes = 1;
        s.canSign = false;
    });
    EXPECT_EQ(S().constday, 5);
    EXPECT_TRUE(S().canSign);
    EXPECT_EQ(S().taskAddDay, 5);
    // Tasks were handed over up to day 2, so days 3, 4 and 5 follow together: rows 2 to 4, slots 4
    // to 9.
    EXPECT_EQ(Slots(), (std::vector<int32_t>{4, 5, 6, 7, 8, 9}));
    // One sign: the next cell only.
    EXPECT_FALSE(KeepRules::Sign(2));
    EXPECT_TRUE(KeepRules::Sign(1));
    EXPECT_EQ(S().signTimes, 2);
    EXPECT_EQ(S().zhuziCount, S().GetKeepAcDatas()[1].LoginGet);
    EXPECT_FALSE(KeepRules::Sign(2));
    EXPECT_EQ(Toast(), T("KEEPACTIVITYDIALOG_DAILYSIGN"));
}

TEST_F(KeepActivity, TheEighthDayEndsTheWeekAndALaterDayChangesNothing) {
    // Day 7 was counted yesterday, so this boot moves the week to day 8, which has no table row
    // and so no tasks.
    Play(kToday - 1, [](DataStorage& s) {
        s.firstKeepAc = false;
        s.constday = 7;
        s.taskAddDay = 7;
        s.canSign = false;
    });
    EXPECT_EQ(S().constday, 8);
    EXPECT_TRUE(S().canSign);
    EXPECT_TRUE(Slots().empty());
    EXPECT_FALSE(S().IsLiucunExist());
    // Cleared by hand so that a sign granted by the next call would show. From day 8 on, AcNewDay
    // must neither count further nor grant one.
    S().canSign = false;
    S().AcNewDay();
    EXPECT_EQ(S().constday, 8);
    EXPECT_FALSE(S().canSign);
}

TEST_F(KeepActivity, TasksWaitForATrackerThatTakesThem) {
    // The hook is removed after the boot and before the day check. The day is still counted, but
    // taskAddDay stays 0 so that the tasks are not lost.
    Play(std::nullopt, {}, 0, [] { DataStorage::AddTrackerTask = nullptr; });
    EXPECT_EQ(S().constday, 1);
    EXPECT_EQ(S().taskAddDay, 0);
    // A tracker that refuses keeps them waiting too; one that takes them gets day one's two tasks.
    bool refuse = true;
    // Captures by reference, so changing refuse later changes the answer of the hook already
    // installed.
    DataStorage::AddTrackerTask = [&](const KeepTaskOrder& task) {
        if (refuse) return false;
        taken.push_back(task);
        return true;
    };
    // The last counted day and the clock are set one day apart, so calling AcNewDay directly
    // counts one day without waiting for the delayed check.
    UI::ModTime::SetLastDay(kToday);
    engine::Clock::UseSimulated((kNow + kDay) * 1000, 0);
    S().AcNewDay();
    EXPECT_EQ(S().constday, 2);
    EXPECT_EQ(S().taskAddDay, 0);
    refuse = false;
    // The last counted day has not been moved on, so this call counts another day, from 2 to 3.
    // All three days are now handed over, two tasks each, which gives slots 0 to 5.
    S().AcNewDay();
    EXPECT_EQ(S().taskAddDay, S().constday);
    std::vector<int32_t> slots;
    for (const auto& task : taken) slots.push_back(task.reflect);
    EXPECT_EQ(slots, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(KeepActivity, TheTrackersProgressIsRewrittenTruncatedAndABadSlotIsSkipped) {
    PlayDay(3);
    // Row 2 ships "4_2" and "7_3".
    const std::vector<Pair<int32_t, float>> progress = {{5, 2.0f / 3}, {4, 0.5f}, {14, 1.0f}, {-1, 1.0f}, {0, 1.0f}};
    // Each pair is a slot and a fraction of its target. Seven days of two tasks give slots 0 to
    // 13, so 14 and -1 must be skipped, and slot 0 after them shows that the rest is still read.
    UI::EventManage::TaskFin.Trigger(GameClient::EventArgs{std::any(progress)});
    EXPECT_EQ(S().KeepAcTaskFinSit.Get(5), 2);  // 2/3 of 3 + 0.4 = 2.4
    EXPECT_EQ(S().KeepAcTaskFinSit.Get(4), 1);  // 0.5 of 2 + 0.4 = 1.4
    EXPECT_EQ(S().KeepAcTaskFinSit.Get(0), 3);  // row 0's first target
    const std::vector<Pair<int32_t, float>> half = {{5, 0.5f}};
    // A lower fraction replaces the stored count, 2 becoming 1, so the count follows the tracker
    // and does not keep its highest value.
    UI::EventManage::TaskFin.Trigger(GameClient::EventArgs{std::any(half)});
    EXPECT_EQ(S().KeepAcTaskFinSit.Get(5), 1);  // 0.5 of 3 + 0.4 = 1.9
}

TEST_F(KeepActivity, ClaimsAreRefusedAheadUnfinishedAndTwiceAndTheDotNeverGoesBelowZero) {
    PlayDay(2);
    // Slot 5 belongs to day 3, one day ahead of the week, and is refused for that before any count
    // matters.
    EXPECT_FALSE(KeepRules::Claim(5));
    EXPECT_EQ(Toast(), T("KEEPACTIVITYDIALOG_ONTASKFINBUTTONCLICK"));
    TearDown();
    SetUp();
    // Slot 5 has 2 of its 3 and slot 4 has its full 2, so one task is short and the other can be
    // claimed. The dot count starts at 0 to show that a claim does not push it to -1.
    PlayDay(3, [](DataStorage& s) {
        s.KeepAcTaskFinSit.Set(5, 2);
        s.KeepAcTaskFinSit.Set(4, 2);
        s.redpointliucunrenwu = 0;
    });
    EXPECT_FALSE(KeepRules::Claim(5));
    EXPECT_EQ(Toast(), T("KEEPACTIVITYDIALOG_ONTASKFINBUTTONCLICK_3"));
    ASSERT_TRUE(KeepRules::Claim(4));
    // Called only after a successful Claim. The checks below read the state after both steps.
    KeepRules::ClaimDone();
    EXPECT_EQ(S().zhuziCount, S().GetKeepAcDatas()[2].rw1Reward);
    // The claim is kept twice, in the stored flag and in the loaded table row, and the two have to
    // agree.
    EXPECT_TRUE(S().rw1.Get(2));
    EXPECT_TRUE(S().GetKeepAcDatas()[2].isrw1Fin);
    EXPECT_EQ(S().redpointliucunrenwu, 0);
    EXPECT_FALSE(KeepRules::Claim(4));
    EXPECT_EQ(Toast(), T("KEEPACTIVITYDIALOG_ONTASKFINBUTTONCLICK_1"));
    // A past day stays claimable.
    S().KeepAcTaskFinSit.Set(1, 1);
    // Slot 1 is day 1's second task, "7_1", whose target of 1 is met by the count just set,
    // although the week is already on day 3.
    EXPECT_TRUE(KeepRules::Claim(1));
}

TEST_F(KeepActivity, ExchangesTakeTheNextOfferRefuseSoldOutAndPoorAndAMissingPandaBeforeThePrice) {
    PlayDay(4, [](DataStorage& s) { s.zhuziCount = 1000; });
    const UI::AcExchangeData& table = *DataConfig::Ins()->GetAcExchangeData();
    const UI::BigInteger coins = UI::GameData::Ins()->TotalCoin();
    UI::BigInteger reward;
    // Pay checks the rules, takes the bamboo and fills in the reward; Grant then hands that reward
    // over. A reward from a failed Pay must not be granted.
    ASSERT_TRUE(KeepRules::Pay(1, reward));
    KeepRules::Grant(1, reward);
    EXPECT_EQ(reward, table.data.at(1)[0].left);
    EXPECT_EQ(UI::GameData::Ins()->TotalCoin(), coins + reward);
    EXPECT_EQ(S().KeepACRewardGet.Get(1), 1);
    // This Pay is not followed by a Grant, yet both prices are gone from the 1000 below, so the
    // price is taken by Pay itself.
    ASSERT_TRUE(KeepRules::Pay(1, reward));
    EXPECT_EQ(reward, table.data.at(1)[1].left);
    EXPECT_EQ(S().zhuziCount, 1000 - table.data.at(1)[0].right - table.data.at(1)[1].right);

    // Sold out: refused with its tip, and never counted by the exchange test.
    S().KeepACRewardGet.Set(3, static_cast<int32_t>(table.data.at(3).size()));
    EXPECT_FALSE(KeepRules::Pay(3, reward));
    EXPECT_EQ(Toast(), T("KEEPACTIVITYDIALOG_GETPANDAINMAIN"));
    // 99 lies past the end of the offers in all four rows, so the exchange test has to treat such
    // a counter as sold out and not use it as an index.
    for (int row = 0; row < 4; ++row) S().KeepACRewardGet.Set(row, 99);
    EXPECT_FALSE(S().AcCanExchange());
    for (int row = 0; row < 4; ++row) S().KeepACRewardGet.Set(row, 0);
    EXPECT_TRUE(S().AcCanExchange());

    // One bamboo is below the price of any next offer, so the same answer now comes from poverty
    // and not from empty rows.
    S().zhuziCount = 1;
    EXPECT_FALSE(KeepRules::Pay(2, reward));
    EXPECT_EQ(Toast(), T("KEEPACTIVITYDIALOG_GETPANDAINMAIN_2"));
    EXPECT_FALSE(S().AcCanExchange());

    // A park without the panda kind keeps the bamboo.
    S().zhuziCount = 1000;
    auto& rare = UI::LandMod::Ins()->animalData[-1];
    // Removes the panda kind from the loaded park itself. Pay must then refuse row 0 before taking
    // anything, so bamboo and counter both stay as they were.
    std::erase_if(rare, [](const UI::AnimalInfo& kind) { return kind.Data.AnimalID == KeepRules::kPandaId; });
    EXPECT_FALSE(KeepRules::Pay(0, reward));
    EXPECT_EQ(S().zhuziCount, 1000);
    EXPECT_EQ(S().KeepACRewardGet.Get(0), 0);
}

TEST_F(KeepActivity, AStoredOfferCounterBelowZeroReadsAsZero) {
    // The negative counter goes through the save and the boot, so what is tested is the value as
    // loaded, not as set in memory.
    Play(kToday, [](DataStorage& s) { s.KeepACRewardGet.Set(2, -3); });
    EXPECT_EQ(S().KeepACRewardGet.Get(2), 0);
}

// A plain TEST without the fixture: the parsers are static and take JSON directly, so no game has
// to boot.
TEST(KeepTables, MalformedTablesAreRefusedNamingTheTableAndTheRow) {
    auto parse = [](const char* json) { return Plume::Data::Json::JToken::Parse(json)->AsArray(); };
    const std::string day = R"({"Day":1,"zz":10,"rw1":"2_3","rw2":"7_1","rw1re":10,"rw2re":10})";
    // Left without its closing bracket, so that a case can add an extra row or cut off the first
    // one before closing it.
    std::string seven = "[" + day;
    for (int i = 1; i < 7; ++i) seven += "," + day;
    // An empty message marks a table that must be accepted. In the last two cases substr drops the
    // bracket and the first row, so the bad row stands at index 0 before six good ones. The first
    // case has two rows, so the first one it lacks is row 2.
    const struct {
        std::string json;
        const char* message;
    } keep[] = {
        {"[" + day + "," + day + "]", "\"KeepACData\" row 2"},
        {seven + R"(,{}])", ""},  // an eighth row is never read
        {R"([{"Day":1,"zz":10,"rw1":"23","rw2":"7_1","rw1re":10,"rw2re":10})" + seven.substr(1 + day.size()) + "]",
         "\"KeepACData\" row 0: \"rw1\""},
        {R"([{"Day":1,"zz":"ten","rw1":"2_3","rw2":"7_1","rw1re":10,"rw2re":10})" + seven.substr(1 + day.size()) + "]",
         "\"KeepACData\" row 0: \"zz\""},
    };
    for (const auto& c : keep) {
        if (!*c.message) {
            EXPECT_EQ(DataConfig::ParseKeepAcRows(parse(c.json.c_str())).size(), 7u);
            continue;
        }
        try {
            DataConfig::ParseKeepAcRows(parse(c.json.c_str()));
            // Reached only if the parser did not throw. It records a failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Three valid rows. Each offer is a numbered Lv and _Lv pair, and a Lv of -1 ends the list, so
    // rows 1 and 2 have no offers.
    const std::string rows = R"({"Goods":0,"Lv1":1,"_Lv1":5,"Lv2":-1},{"Goods":1,"Lv1":-1},{"Goods":2,"Lv1":-1})";
    // Three ways to go wrong in row 3: offers without the closing -1, no row at all, and an offer
    // without its _Lv.
    const struct {
        std::string json;
        const char* message;
    } exchange[] = {
        {"[" + rows + R"(,{"Goods":3,"Lv1":5,"_Lv1":1}])", "\"T\" row 3: \"Lv2\""},
        {"[" + rows + "]", "\"T\" row 3: exchange row 3 is missing"},
        {"[" + rows + R"(,{"Goods":3,"Lv1":5}])", "\"T\" row 3: \"_Lv1\""},
    };
    for (const auto& c : exchange) {
        try {
            DataConfig::ParseAcExchange(parse(c.json.c_str()), "T");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    const UI::AcExchangeData ok = DataConfig::ParseAcExchange(parse(("[" + rows + R"(,{"Goods":3,"Lv1":-1}])").c_str()), "T");
    EXPECT_EQ(ok.data.at(0).size(), 1u);
    // Row 0 has one offer, so index 1 is past its end. Next answers with an entry whose right side
    // is 9999 and does not read beyond the list.
    EXPECT_EQ(ok.Next(0, 1).right, 9999);
}

TEST_F(KeepActivity, TheDialogsSignPageTasksPageAndSoldOutRow) {
    PlayDay(2, [](DataStorage& s) {
        s.signTimes = 1;
        s.KeepAcTaskFinSit.Set(2, 1);  // row 1 ships "8_1": reached, not claimed
        s.KeepACRewardGet.Set(3, 2);   // the diamonds are sold out
    });
    UI::KeepActivityDialog::Show();
    Frames(2);
    ASSERT_TRUE(Open("KeepActivityDialog"));
    EXPECT_TRUE(Open("KeepActivityDialog/Toggles/T_leiji/RedLj"));
    // Looks the cell up on each call. Cell names count from 1, while the sign rule counts from 0,
    // so Cell2 is index 1.
    auto cell = [](int i) { return Node("KeepActivityDialog/Pages/P1/Cell" + std::to_string(i))->GetComponent<UI::AcSet>(); };
    EXPECT_EQ(cell(1)->state, UI::AcSet::Signed);
    EXPECT_EQ(cell(2)->state, UI::AcSet::Today);
    EXPECT_EQ(cell(3)->state, UI::AcSet::Other);
    EXPECT_TRUE(Tap("KeepActivityDialog/Pages/P1/Cell3"));  // not today's: nothing
    EXPECT_EQ(S().signTimes, 1);
    ASSERT_TRUE(Tap("KeepActivityDialog/Pages/P1/Cell2"));
    EXPECT_EQ(cell(2)->state, UI::AcSet::Signed);
    EXPECT_FALSE(Open("KeepActivityDialog/Toggles/T_leiji/RedLj"));

    // The task page: today's cell stays "none claimed" while its reached task waits, its count green.
    ASSERT_TRUE(Tap("KeepActivityDialog/Toggles/T_richang"));
    Frames(1);
    ASSERT_TRUE(Open("KeepActivityDialog/Pages/P2"));
    EXPECT_FALSE(Open("KeepActivityDialog/Pages/P1"));
    auto day = [](int d) { return Node("KeepActivityDialog/Pages/P2/Day" + std::to_string(d))->GetComponent<UI::Ac2Set>(); };
    // Day 1 is past with nothing claimed (6), day 2 is today with nothing claimed (2), and day 3
    // is still ahead (1).
    EXPECT_EQ(day(1)->state, 6);
    EXPECT_EQ(day(2)->state, 2);
    EXPECT_EQ(day(3)->state, 1);
    // Green marks a reached task, red one that is not. The colour follows the count alone, so it
    // is green before the claim.
    EXPECT_NE(Text("KeepActivityDialog/Pages/P2/Day2/Renwu1").find("#47A70D"), std::string::npos);
    EXPECT_NE(Text("KeepActivityDialog/Pages/P2/Day2/Renwu2").find("#F34749"), std::string::npos);
    ASSERT_TRUE(Tap("KeepActivityDialog/Pages/P2/Day2/Task1/Lv"));
    // Claiming the first task alone moves today from 2 to 3, while the second is still open.
    EXPECT_EQ(day(2)->state, 3);

    ASSERT_TRUE(Tap("KeepActivityDialog/Toggles/T_duihuan"));
    Frames(1);
    // The escape takes exactly four hex digits, so the 99 after it is plain text: a multiplication
    // sign and the number.
    EXPECT_EQ(Text("KeepActivityDialog/Pages/P3/Row3/Price/Num"), "\u00d799");
    EXPECT_EQ(Text("KeepActivityDialog/Pages/P3/Row3/Price/Label"), T("KEEPACPANNEL3SET_INIT_1"));
    EXPECT_EQ(Text("KeepActivityDialog/Pages/P3/Row3/Reward"), "\u00d71");
}

TEST_F(KeepActivity, AfterTheEighthDayEveryTaskRowIsDoneOrPast) {
    // The flags are set by row: row 0 has both tasks claimed and row 3 only its second. The counts
    // stay untouched.
    PlayDay(8, [](DataStorage& s) {
        s.rw1.Set(0, true);
        s.rw2.Set(0, true);
        s.rw2.Set(3, true);
    });
    UI::KeepActivityDialog::Show();
    Frames(2);
    ASSERT_TRUE(Tap("KeepActivityDialog/Toggles/T_richang"));
    Frames(1);
    std::vector<int> states;
    for (int d = 1; d <= 7; ++d)
        states.push_back(Node("KeepActivityDialog/Pages/P2/Day" + std::to_string(d))->GetComponent<UI::Ac2Set>()->state);
    // Both claimed gives 5, only the second claimed gives 8, and a past day with nothing claimed
    // gives 6. On day 8 no row may still show as today or ahead.
    EXPECT_EQ(states, (std::vector<int>{5, 6, 6, 8, 6, 6, 6}));
}

TEST_F(KeepActivity, TheCountdownReachesZeroAtTheEighthDaysMidnightAndShowsZeroBeforeItIsSet) {
    PlayDay(7);
    // Day 7 a little after 10:00 UTC: not quite 14 hours to the next midnight.
    EXPECT_EQ(KeepRules::Countdown().substr(0, 6), "13:59:");
    // Today's midnight is ten hours gone, so the difference is negative and must show as zero.
    Prefs::SetLong(DataStorage::kKeepDeadLineKey, kToday);
    EXPECT_EQ(KeepRules::Countdown(), "00:00:00");
    Prefs::SetLong(DataStorage::kKeepDeadLineKey, 0);
    EXPECT_EQ(KeepRules::Countdown(), "00:00:00");
}

TEST_F(KeepActivity, TheCentresTaskTabRatesEachTaskAloneAndAClaimTurnsItsDotOff) {
    // Slot 0 has its full 3 while slot 1 has nothing, so the two tasks of one day must show
    // different states.
    PlayDay(2, [](DataStorage& s) {
        s.KeepAcTaskFinSit.Set(0, 3);  // row 0: the first task reached, the second not
        s.redpointliucunrenwu = 1;
    });
    UI::AcTotalDialog::Show(UI::AcDialog::KeepTask);
    Frames(2);
    ASSERT_TRUE(Open("KeepActivityTaskDialog"));
    EXPECT_TRUE(Open("AcTotalDialog/Icons/KeepTask/Main/RedPoint"));
    auto* cell = Node("KeepActivityTaskDialog/Cells/Day1")->GetComponent<UI::KeepActivityTaskInit>();
    // This tab keeps a state for each task: 1 is ahead, 2 not reached, 3 ready to claim and 4
    // claimed.
    EXPECT_EQ(cell->state1, 3);
    EXPECT_EQ(cell->state2, 2);
    EXPECT_EQ(Node("KeepActivityTaskDialog/Cells/Day3")->GetComponent<UI::KeepActivityTaskInit>()->state1, 1);
    EXPECT_FALSE(Tap("KeepActivityTaskDialog/Cells/Day1/Get2"));  // not done: not clickable
    ASSERT_TRUE(Tap("KeepActivityTaskDialog/Cells/Day1/Get1"));
    EXPECT_EQ(cell->state1, 4);
    // The claim takes the count from 1 to 0, which is what turns the centre's dot off.
    EXPECT_EQ(S().redpointliucunrenwu, 0);
    EXPECT_FALSE(Open("AcTotalDialog/Icons/KeepTask/Main/RedPoint"));

    // The exchange tab: buying coins rewrites that row at once.
    ASSERT_TRUE(Tap("AcTotalDialog/Icons/KeepExchange"));
    Frames(2);
    ASSERT_TRUE(Open("KeepActivityExchageDialog"));
    EXPECT_FALSE(Open("KeepActivityTaskDialog"));
    // Set while the tab is already open, so the bamboo figure checked below can only be right if
    // the purchase rewrites it.
    S().zhuziCount = 500;
    const UI::AcExchangeData& table = *DataConfig::Ins()->GetAcExchangeData();
    ASSERT_TRUE(Tap("KeepActivityExchageDialog/Rows/Row1/Btn"));
    // After buying offer 0 the row shows the price of offer 1, while the bamboo shown has gone
    // down by the price of offer 0.
    EXPECT_EQ(Text("KeepActivityExchageDialog/Rows/Row1/Price/Num"), "\u00d7" + std::to_string(table.data.at(1)[1].right));
    EXPECT_EQ(Text("KeepActivityExchageDialog/Bamboo/Count"), std::to_string(500 - table.data.at(1)[0].right));
    // Back closes the tab and the centre.
    ASSERT_TRUE(Tap("KeepActivityExchageDialog/BackBtn"));
    Frames(2);
    EXPECT_FALSE(Open("KeepActivityExchageDialog"));
    EXPECT_FALSE(Open("AcTotalDialog"));
}

}  // namespace
