// Data modules, their manager and the singletons, over a real preference store in a temporary folder.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "json/JToken.h"
#include "foundation/modules/BaseMod.h"
#include "foundation/modules/CoroutineMod.h"
#include "foundation/modules/ModManager.h"
#include "foundation/modules/Singleton.h"
#include "foundation/security/MD5Util.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/Timer.h"

using namespace engine;
using Plume::Data::Json::JObject;
using Plume::Data::Json::JToken;
using Prefs = Plume::Security::PlayerPrefsAES;

namespace {

// Follows a module's data through its life: the first frame runs Start, which loads a JSON
// document, and a pause, a quit or the manager's timer saves it to encrypted preferences and
// flushes them to disk. The fixture gives each case a fresh store and an empty scene, and this
// journal records the order in which modules were asked to save. Further cases cover documents
// that can't be read, modules that throw, singleton ownership, and routines that replace each
// other under a key.
std::vector<std::string> journal;

// A module with a coin count in its own document; Load fails on demand.
template <int N>
struct CountMod : UI::BaseMod<CountMod<N>> {
    // Each N is its own class, so this flag, the document key and the Ins() pointer are separate
    // for CountMod<1>, <2> and <3>.
    static inline bool failLoad = false;
    static std::string Key() { return "CountDoc" + std::to_string(N); }
    int coins = 10;  // the default
    // A throw leaves the module unloaded, which keeps later saves away from it.
    void Load() override {
        if (failLoad) throw std::runtime_error("table missing");
        auto doc = this->GetJson(Key());
        // An empty document gives 10 here, overwriting whatever coins held before the first frame.
        coins = doc->operator[]("Coins")->OptInt(10);
    }
    void Save() override {
        // Recorded before the document is handed over, so the journal shows that Save was called,
        // not that anything was written.
        journal.push_back("save" + std::to_string(N));
        auto doc = JObject::New();
        doc->Set("Coins", JToken::Create(coins));
        this->SaveJson(Key(), doc);
    }
};

class DataModules : public testing::Test {
protected:
    void SetUp() override {
        // Together with the process id this gives a new folder for each call, also when a case
        // calls SetUp a second time by hand.
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("modules_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
        PlayerPrefs::Open(dir_ / "prefs.sqlite");
        Application::Reset();
        journal.clear();
        // The set of held keys is static and would otherwise carry over from an earlier case.
        UI::BaseModJson::ReleaseAllHeld();
        CountMod<1>::failLoad = CountMod<2>::failLoad = CountMod<3>::failLoad = false;
        GameObject::Create("Timer")->AddComponent<UI::Timer>();
    }
    void TearDown() override {
        // The scene goes first, while the store is still open, and the folder is removed only
        // after the database is closed.
        Application::Reset();
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    // Whether the committed database file holds the logical key (what a killed process leaves).
    bool OnDisk(const std::string& key) {
        sqlite3* db = nullptr;
        bool found = false;
        // A second, read-only connection sees committed rows only, so a value that is merely
        // pending in PlayerPrefs does not count as found.
        if (sqlite3_open_v2((dir_ / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT 1 FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
                // Rows are stored under the MD5 of the logical key, so searching for the plain
                // name would find nothing.
                const std::string hashed = Plume::Security::MD5Util::GetMD5(key);
                sqlite3_bind_text(stmt, 1, hashed.c_str(), -1, SQLITE_TRANSIENT);
                found = sqlite3_step(stmt) == SQLITE_ROW;
            }
            // If preparing failed, stmt is still null, and finalizing null does nothing.
            sqlite3_finalize(stmt);
        }
        // SQLite can return a handle even when opening fails, so it is closed on both paths.
        sqlite3_close(db);
        return found;
    }
    std::filesystem::path dir_;
};

TEST_F(DataModules, StartLoadsPauseAndQuitSaveOnlyWhenLoaded) {
    auto* mod = GameObject::Create("mods")->AddComponent<CountMod<1>>();
    EXPECT_EQ(CountMod<1>::Ins(), mod);
    EXPECT_FALSE(mod->IsLoad());
    // Saving now would write defaults over a stored document that has not been read yet.
    Application::Pause(true);  // before the first frame: Start has not run
    Application::Pause(false);
    EXPECT_TRUE(journal.empty());

    Application::Frame(1.0 / 60);
    EXPECT_TRUE(mod->IsLoad());
    Application::Pause(false);
    EXPECT_TRUE(journal.empty()) << "resuming never saves";
    Application::Pause(true);
    Application::Quit();
    // One entry comes from the pause and one from the quit.
    EXPECT_EQ(journal, (std::vector<std::string>{"save1", "save1"}));
}

// One module of three fails to load. It stays in the manager's list but is passed over by saves,
// so its stored document can't be replaced with defaults.
TEST_F(DataModules, ManagerSavesLoadedModulesInComponentOrderThenFlushesEvery60RealSeconds) {
    GameObject* go = GameObject::Create("ModManager");
    // This value does not survive: Load runs on the first frame, finds no document and sets coins
    // to 10, which is why both modules get new values after that frame.
    go->AddComponent<CountMod<3>>()->coins = 30;
    CountMod<2>::failLoad = true;
    go->AddComponent<CountMod<2>>();
    go->AddComponent<CountMod<1>>()->coins = 11;
    auto* manager = go->AddComponent<UI::ModManager>();
    Time::SetTimeScale(0);  // the periodic save runs on real time
    {
        LogCapture log;
        Application::Frame(1.0 / 60);
        EXPECT_EQ(log.Count(LogLevel::Error, "table missing"), 1u);
    }
    CountMod<3>::Ins()->coins = 31;
    CountMod<1>::Ins()->coins = 12;
    ASSERT_EQ(manager->mods().size(), 3u);

    // With the first frame this makes about 59.5 seconds, just short of the 60-second period; the
    // extra second then crosses it once.
    Application::RunSeconds(59.5);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(OnDisk(CountMod<1>::Key()));
    Application::RunSeconds(1.0);
    // The order is 3 then 1, as the components were added, not by number.
    EXPECT_EQ(journal, (std::vector<std::string>{"save3", "save1"}));
    // Flushed: the committed file holds both documents, and nothing of the module that never loaded.
    EXPECT_TRUE(OnDisk(CountMod<3>::Key()));
    EXPECT_TRUE(OnDisk(CountMod<1>::Key()));
    EXPECT_FALSE(OnDisk(CountMod<2>::Key()));
    EXPECT_EQ(Prefs::GetString(CountMod<3>::Key()), "{\"Coins\":31}");

    Application::RunSeconds(60.0);
    // Another 60 seconds bring one more round, and its two saves raise the count from two to four.
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(DataModules, ModulesReloadWhatTheyFlushed) {
    {
        GameObject* go = GameObject::Create("ModManager");
        go->AddComponent<CountMod<1>>();
        auto* manager = go->AddComponent<UI::ModManager>();
        Application::Frame(1.0 / 60);
        CountMod<1>::Ins()->coins = 77;
        // Saves and flushes at once, without waiting for the timer.
        manager->SaveAllMod();
    }
    // Drops the modules but leaves the store open, so the value 77 below can come only from the
    // stored document.
    Application::Reset();
    GameObject::Create("Timer")->AddComponent<UI::Timer>();
    GameObject::Create("ModManager")->AddComponent<CountMod<1>>();
    Application::Frame(1.0 / 60);
    EXPECT_EQ(CountMod<1>::Ins()->coins, 77);
}

// A key that was never written reads as an empty object, not null, so callers can index or fill it
// without a check. Reading it does not create the entry.
TEST_F(DataModules, JsonHelpersRoundTripAndStartEmpty) {
    auto empty = UI::BaseModJson::GetJson("NeverWritten");
    ASSERT_TRUE(empty->IsObject());
    EXPECT_EQ(empty->Count(), 0);
    EXPECT_FALSE(UI::BaseModJson::HasJson("NeverWritten"));

    empty->Set("List", JToken::Parse("[1,2.5,\"三\"]"));
    UI::BaseModJson::SaveJson("NeverWritten", empty);
    std::string text;
    EXPECT_TRUE(UI::BaseModJson::HasJson("NeverWritten", text));
    EXPECT_EQ(text, "{\"List\":[1,2.5,\"\\u4E09\"]}");
    EXPECT_EQ(UI::BaseModJson::GetJson("NeverWritten")->ToString(), empty->ToString());

    // A value token stores its bare text.
    UI::BaseModJson::SaveJson("Bare", JToken::Create(std::string("plain")));
    EXPECT_EQ(Prefs::GetString("Bare"), "plain");
}

// When a document can't be read, the module runs on defaults but the stored text is held back from
// being overwritten. Saving unchanged defaults writes nothing; the first real change releases the
// hold and replaces the text.
TEST_F(DataModules, UnreadableDocumentKeepsItsStoredTextUntilTheDataChanges) {
    struct Case {
        const char* what;
        void (*corrupt)(const std::string& key);
    };
    const Case cases[] = {
        {"not JSON", [](const std::string& key) { Prefs::SetString(key, "{\"Coins\": 5,"); }},
        {"not decryptable",
         [](const std::string& key) { PlayerPrefs::SetString(Plume::Security::MD5Util::GetMD5(key), "%%%"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Run by hand so that each row starts with a new store and no held keys; the test
        // framework's own TearDown then cleans up after the last row.
        TearDown();
        SetUp();
        const std::string key = CountMod<1>::Key();
        c.corrupt(key);
        ASSERT_TRUE(PlayerPrefs::Save());
        // Taken from the raw entry under the hashed key, so the later comparison covers the stored
        // characters themselves, not a decrypted view.
        const std::string before = PlayerPrefs::GetString(Plume::Security::MD5Util::GetMD5(key));

        GameObject* go = GameObject::Create("ModManager");
        go->AddComponent<CountMod<1>>();
        auto* manager = go->AddComponent<UI::ModManager>();
        {
            LogCapture log;
            Application::Frame(1.0 / 60);
            EXPECT_EQ(log.Count(LogLevel::Error, key), 1u);
        }
        auto* mod = CountMod<1>::Ins();
        // The module still counts as loaded, so the saves below do reach it and it is the hold
        // that stops them.
        ASSERT_TRUE(mod->IsLoad());
        EXPECT_EQ(mod->coins, 10);

        // Saves of the untouched defaults, by the manager, a pause and a second read, write nothing.
        manager->SaveAllMod();
        Application::Pause(true);
        Application::Pause(false);
        (void)UI::BaseModJson::GetJson(key);
        EXPECT_EQ(PlayerPrefs::GetString(Plume::Security::MD5Util::GetMD5(key)), before);

        // The first change is saved normally.
        mod->coins = 12;
        manager->SaveAllMod();
        // Changing coins from 10 to 12 makes the document differ from the defaults, which ends the
        // hold and lets the write through.
        EXPECT_FALSE(UI::BaseModJson::IsHeld(key));
        EXPECT_EQ(Prefs::GetString(key), "{\"Coins\":12}");
        EXPECT_TRUE(OnDisk(key));
    }
}

// The failing module sits first in component order. Its exception is logged, the next module is
// still saved, and the flush still takes place.
TEST_F(DataModules, ModuleSaveThatThrowsDoesNotStopTheOthers) {
    struct Broken : UI::BaseMod<Broken> {
        void Load() override {}
        void Save() override { throw std::runtime_error("disk says no"); }
    };
    GameObject* go = GameObject::Create("ModManager");
    go->AddComponent<Broken>();
    go->AddComponent<CountMod<1>>();
    auto* manager = go->AddComponent<UI::ModManager>();
    Application::Frame(1.0 / 60);
    LogCapture log;
    manager->SaveAllMod();
    EXPECT_EQ(log.Count(LogLevel::Error, "disk says no"), 1u);
    EXPECT_EQ(journal, std::vector<std::string>{"save1"});
    EXPECT_TRUE(OnDisk(CountMod<1>::Key()));
}

TEST_F(DataModules, GetLocalJsonReadsShippedTextsAndThrowsForMissingOnes) {
    auto table = UI::BaseModJson::GetLocalJson("en/ScriptText");
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->IsObject());
    EXPECT_GT(table->Count(), 0);
    // Missing shipped data is reported with an exception, whereas GetJson answers a missing saved
    // document with an empty object.
    EXPECT_THROW(UI::BaseModJson::GetLocalJson("NoSuchTable_ForTests"), std::runtime_error);
    EXPECT_THROW(UI::BaseModJson::GetLocalJson("../../etc/passwd"), std::runtime_error);
}

struct Gadget : Singleton<Gadget> {};
struct FirstWins : Scripts::Util::Core::Singleton<FirstWins> {};
struct Ctrl : NuUtil::ModCtrl::Singleton<Ctrl> {};

// Gadget and Ctrl hand the instance to the newest component. FirstWins keeps the oldest and
// removes later arrivals together with their objects.
TEST_F(DataModules, SingletonsLastWinsAndFirstWins) {
    auto* a = GameObject::Create("a")->AddComponent<Gadget>();
    auto* b = GameObject::Create("b")->AddComponent<Gadget>();
    EXPECT_EQ(Gadget::Ins(), b);
    // a is no longer the instance, so its destruction must not clear the pointer that now belongs
    // to b.
    Object::Destroy(a->gameObject());
    Application::Frame(0.01);
    EXPECT_EQ(Gadget::Ins(), b);
    Object::Destroy(b->gameObject());
    Application::Frame(0.01);
    EXPECT_EQ(Gadget::Ins(), nullptr);

    auto* c1 = GameObject::Create("c1")->AddComponent<Ctrl>();
    auto* c2 = GameObject::Create("c2")->AddComponent<Ctrl>();
    EXPECT_EQ(Ctrl::Ins(), c2);
    Object::Destroy(c1->gameObject());
    Application::Frame(0.01);
    EXPECT_EQ(Ctrl::Ins(), c2);

    auto* f1 = GameObject::Create("f1")->AddComponent<FirstWins>();
    // Ref turns false once its object is destroyed, so it can be tested afterwards where a raw
    // pointer could not.
    Ref<GameObject> f2(GameObject::Create("f2"));
    f2->AddComponent<FirstWins>();
    EXPECT_EQ(FirstWins::Instance(), f1);
    Application::Frame(0.01);
    EXPECT_FALSE(f2) << "a later instance destroys its own object";
    Ref<GameObject> f1go(f1->gameObject());
    Object::Destroy(f1);  // the component alone: it takes its object with it
    Application::Frame(0.01);
    EXPECT_FALSE(f1go);
    EXPECT_EQ(FirstWins::Instance(), nullptr);
}

// The name is taken by value, so the coroutine keeps its own copy across frames. out is a plain
// pointer and must outlive the running routine.
Routine Steps(std::vector<std::string>* out, std::string name) {
    // The loop has no exit, so the routine ends only by being stopped.
    for (;;) {
        out->push_back(name);
        co_await NextFrame();
    }
}

TEST_F(DataModules, CoroutineModReplacesTheRoutineUnderAKey) {
    auto* mod = GameObject::Create("mods")->AddComponent<CoroutineMod>();
    std::vector<std::string> steps;
    // The table of routines does not exist before Load. "early" is missing from the later journal,
    // so the rejected routine never ran its first step.
    EXPECT_THROW(mod->StartCo(Steps(&steps, "early"), std::string("a")), std::logic_error);
    Application::Frame(0.01);  // Start: Load makes the table

    RoutineHandle r1 = mod->StartCo(Steps(&steps, "r1"), std::string("a"));
    Application::Frame(0.01);
    RoutineHandle r2 = mod->StartCo(Steps(&steps, "r2"), std::string("a"));
    // StartCo runs the first step at once: r1 records on start and again in the frame, then r2
    // records on its own start.
    EXPECT_EQ(steps, (std::vector<std::string>{"r1", "r1", "r2"})) << "r2 stepped before r1 stopped";
    EXPECT_FALSE(r1.IsRunning());
    EXPECT_TRUE(r2.IsRunning());

    int marker = 0;
    // The address of marker serves as the key, kept apart from string keys, so stopping "a" leaves
    // this routine alone.
    mod->StartCo(Steps(&steps, "p"), &marker);
    mod->StopCo(std::string("a"));
    // Stopping a key with no routine is allowed and does nothing.
    mod->StopCo(std::string("unknown"));
    EXPECT_FALSE(r2.IsRunning());
    EXPECT_TRUE(mod->Has(&marker));
    EXPECT_FALSE(mod->Has(std::string("a")));
}

}  // namespace
