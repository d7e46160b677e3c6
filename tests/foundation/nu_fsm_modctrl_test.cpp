// The transition-table machine and its logs, and the module controller over ModFsm and ModSign.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "foundation/samples/GameStateCtrl.h"
#include "foundation/nu/fsm/Control.h"
#include "foundation/nu/fsm/FsmSystem.h"
#include "foundation/nu/modctrl/ModController.h"
#include "foundation/nu/modctrl/ModFsm.h"
#include "foundation/nu/modctrl/ModSign.h"
#include "engine/core/Time.h"
#include "foundation/security/MD5Util.h"
#include "foundation/security/PlayerPrefsAES.h"

using namespace NuUtil::NuFSM;
using namespace NuUtil::ModCtrl;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using Prefs = Plume::Security::PlayerPrefsAES;
using Transition = FsmSystem::Transition;
using StateID = FsmSystem::StateID;

namespace {

// Tests two layers of game control. The first is a transition-table machine, where states map
// transitions to state ids and the machine runs the leave and enter hooks. The second is a
// controller that gathers modules from its object tree, loads them on the first frame and saves
// them on pause and quit. States and modules write into this journal, so the cases can check call
// order; the fixtures clear it and reset the engine around each case.
std::vector<std::string> journal;

// Set fills in the id that the base class keeps for its derived states, so one class can play any
// state in the table.
class Recorder : public FsmSystem::FSMState {
public:
    void Set(StateID id) { stateID = id; }
    void DoBeforeEntering() override { journal.push_back(std::string("enter ") + FsmSystem::Name(stateID)); }
    void DoBeforeLeaving() override { journal.push_back(std::string("leave ") + FsmSystem::Name(stateID)); }
};

Recorder* MakeState(GameObject* go, StateID id) {
    auto* s = go->AddComponent<Recorder>();
    s->Set(id);
    return s;
}

class Machine : public testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        journal.clear();
    }
    void TearDown() override { engine::Application::Reset(); }
};

// Misuse is logged and otherwise ignored: nothing throws, and the tables stay as they were before
// the bad call.
TEST_F(Machine, StatesAndTransitionsLogTheirMisuse) {
    GameObject* go = GameObject::Create("fsm");
    Recorder* menu = MakeState(go, StateID::Menu);
    Recorder* play = MakeState(go, StateID::Play);
    FsmSystem::FSMSystem fsm;
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string logged;  // empty: nothing logged
    };
    // The rows run in order on the same two states and one machine, so they can't be shuffled.
    // Repeating a transition needs the earlier successful one, and performing a transition with no
    // state has to come before the first AddState.
    const std::vector<Case> cases = {
        {"null transition", [&] { menu->AddTransition(Transition::NullTransition, StateID::Play); },
         "FSMState ERROR: NullTransition is not allowed for a real transition"},
        {"null id", [&] { menu->AddTransition(Transition::MenuToPlay, StateID::NullStateID); },
         "FSMState ERROR: NullStateID is not allowed for a real ID"},
        {"a transition", [&] { menu->AddTransition(Transition::MenuToPlay, StateID::Play); }, ""},
        {"the same transition again", [&] { menu->AddTransition(Transition::MenuToPlay, StateID::Pause); },
         "FSMState ERROR: State Menu already has transition MenuToPlayImpossible to assign to another state"},
        {"delete null", [&] { menu->DeleteTransition(Transition::NullTransition); },
         "FSMState ERROR: NullTransition is not allowed"},
        {"delete unknown", [&] { play->DeleteTransition(Transition::MenuToPlay); },
         "FSMState ERROR: Transition MenuToPlay passed to Play was not on the state's transition list"},
        {"transition with no state", [&] { fsm.PerformTransition(Transition::MenuToPlay); },
         "FSM ERROR: no current state to perform transition MenuToPlay"},
        {"add null", [&] { fsm.AddState(nullptr); }, "FSM ERROR: Null reference is not allowed"},
        {"add", [&] { fsm.AddState(menu); fsm.AddState(play); }, ""},
        {"add an id twice", [&] { fsm.AddState(MakeState(go, StateID::Menu)); },
         "FSM ERROR: Impossible to add state Menu because state has already been added"},
        {"delete null id", [&] { fsm.DeleteState(StateID::NullStateID); },
         "FSM ERROR: NullStateID is not allowed for a real state"},
        {"delete absent", [&] { fsm.DeleteState(StateID::GameOver); },
         "FSM ERROR: Impossible to delete state GameOver. It was not on the list of states"},
        {"null transition to perform", [&] { fsm.PerformTransition(Transition::NullTransition); },
         "FSM ERROR: NullTransition is not allowed for a real transition"},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps errors of earlier rows out of the count.
        LogCapture log;
        c.call();
        if (c.logged.empty()) {
            EXPECT_EQ(log.Count(LogLevel::Error), 0u) << c.what;
        } else {
            EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.what;
            // Stops here if nothing was logged, since back() on an empty list is undefined.
            ASSERT_FALSE(log.Lines().empty()) << c.what;
            EXPECT_EQ(log.Lines().back().text, c.logged) << c.what;
        }
    }
    // The second attempt aimed the same transition at Pause; the first target was kept.
    EXPECT_EQ(menu->GetOutputState(Transition::MenuToPlay), StateID::Play);
    // NullStateID is the answer for a transition the state does not know.
    EXPECT_EQ(play->GetOutputState(Transition::MenuToPlay), StateID::NullStateID);
    EXPECT_EQ(fsm.StateCount(), 2u) << "the duplicate was kept out";
    EXPECT_EQ(fsm.CurrentState(), menu) << "the first state added is current";
    // The first AddState makes menu current without calling its enter hook.
    EXPECT_TRUE(journal.empty());

    fsm.PerformTransition(Transition::MenuToPlay);
    // The old state leaves before the new one enters.
    EXPECT_EQ(journal, (std::vector<std::string>{"leave Menu", "enter Play"}));
    EXPECT_EQ(fsm.CurrentStateID(), StateID::Play);

    LogCapture log;
    fsm.PerformTransition(Transition::MenuToPlay);
    // Play has no entry for this transition, so the machine stays where it is. The two spaces in
    // the message are part of the expected text.
    EXPECT_EQ(log.Lines().back().text, "FSM ERROR: State Play does not have a target state  for transition MenuToPlay");
    EXPECT_EQ(fsm.CurrentState(), play) << "unchanged";
}

// The id is changed before the target state is searched for. If no state has that id,
// CurrentStateID and CurrentState disagree until SetCurrentState brings them together again.
TEST_F(Machine, ATransitionToAnIdNoStateHasMovesTheIdOnlyAndCallsNoHook) {
    GameObject* go = GameObject::Create("fsm");
    Recorder* menu = MakeState(go, StateID::Menu);
    menu->AddTransition(Transition::MenuToPlay, StateID::GameOver);
    FsmSystem::FSMSystem fsm;
    fsm.AddState(menu);
    LogCapture log;
    fsm.PerformTransition(Transition::MenuToPlay);
    EXPECT_EQ(fsm.CurrentStateID(), StateID::GameOver);
    EXPECT_EQ(fsm.CurrentState(), menu);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "is not on the list of states"), 1u);

    fsm.SetCurrentState(menu);
    EXPECT_EQ(fsm.CurrentStateID(), StateID::Menu);
    EXPECT_TRUE(journal.empty()) << "SetCurrentState calls no hook";
    // The machine does not own its states. Once the object is gone, CurrentState reports null and
    // a transition touches nothing.
    engine::Object::DestroyImmediate(go);
    fsm.PerformTransition(Transition::MenuToPlay);  // its state is gone: logged, nothing touched
    EXPECT_EQ(fsm.CurrentState(), nullptr);
}

TEST_F(Machine, ControlBuildsTheMachineFromItsStatesWithTheMenuCurrentAndAPressMovesToPlay) {
    GameObject* root = GameObject::Create("Control");
    // Kept inactive while it is put together, so that Control does not build its machine before
    // the states are in place.
    root->SetActive(false);
    auto* control = root->AddComponent<Control>();
    root->AddComponent<PauseState>();
    GameObject* child = GameObject::Create("Menu", root->transform());
    auto* menu = child->AddComponent<MenuState>();
    // Links the state to the control whose machine it moves when a press arrives.
    menu->Control = control;
    auto* play = MakeState(GameObject::Create("Play", root->transform()), StateID::Play);
    root->AddComponent<GameOverState>();
    LogCapture log;
    // Activation is the moment the machine is built, from states on the root as well as on its
    // children.
    root->SetActive(true);
    ASSERT_NE(control->fsm(), nullptr);
    EXPECT_EQ(control->fsm()->StateCount(), 4u);
    // Menu is current even though PauseState was added earlier, so the start state does not follow
    // from the order of creation.
    EXPECT_EQ(control->fsm()->CurrentState(), menu);

    menu->Reason();  // no press
    EXPECT_EQ(control->fsm()->CurrentState(), menu);
    // The injected press becomes visible to Reason with the next frame, which is why a frame runs
    // in between.
    engine::Input::InjectMouseButton(0, true, {10, 10});
    engine::Application::Frame(1.0 / 60);
    menu->Reason();
    // Releases the button so that the press does not linger in the shared input state.
    engine::Input::InjectMouseButton(0, false, {10, 10});
    EXPECT_EQ(control->fsm()->CurrentState(), play);
    EXPECT_EQ(log.Count(LogLevel::Info, "Level MenuState.."), 1u);
    // Only Play is a Recorder; leaving MenuState shows up in no journal entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Play"}));
}

class Modules : public testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("modctrl_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
        engine::PlayerPrefs::Open(dir_ / "prefs.sqlite");
        engine::Application::Reset();
        journal.clear();
    }
    void TearDown() override {
        // Modules may save while they are being destroyed, so the scene is cleared before the
        // store closes.
        engine::Application::Reset();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

// Both methods write to the journal before they may throw, so a failing call still appears in the
// order. N keeps the entries and the failure switches of each module apart.
template <int N>
class Journaled : public engine::Behaviour, public IMod {
public:
    static inline bool failLoad = false;
    static inline bool failSave = false;
    void Load() override {
        journal.push_back("load" + std::to_string(N));
        if (failLoad) throw std::runtime_error("no table");
    }
    void Save() override {
        journal.push_back("save" + std::to_string(N));
        if (failSave) throw std::runtime_error("disk full");
    }
};

// Failures are contained per module: a load or save that throws is logged and the next module gets
// its turn. Pausing before the first frame saves nothing, as nothing has been loaded.
TEST_F(Modules, LoadsInOrderOnStartAndSavesOnPauseQuitAndDestroyButNotOnResume) {
    Journaled<1>::failLoad = true;
    Journaled<2>::failSave = true;
    GameObject* root = GameObject::Create("Mods");
    // The tree is completed while inactive, so the controller finds all three modules when it
    // wakes.
    root->SetActive(false);
    root->AddComponent<Journaled<1>>();
    GameObject::Create("child", root->transform())->AddComponent<Journaled<2>>();
    GameObject::Create("child3", root->transform())->AddComponent<Journaled<3>>();
    auto* controller = root->AddComponent<ModController>();
    root->SetActive(true);
    EXPECT_EQ(ModController::Ins(), controller);
    EXPECT_EQ(controller->Mods().size(), 3u);

    engine::Application::Pause(true);  // not started yet: nothing loaded, nothing saved
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(controller->IsLoad());

    LogCapture log;
    engine::Application::Frame(1.0 / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"load1", "load2", "load3"})) << "a failing load stops no other";
    EXPECT_EQ(log.Count(LogLevel::Error, "no table"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Info, "ModLoad_Finish"), 1u);
    // The controller as a whole counts as loaded although one module failed.
    EXPECT_TRUE(controller->IsLoad());

    journal.clear();
    engine::Application::Pause(false);
    EXPECT_TRUE(journal.empty()) << "resuming saves nothing";
    engine::Application::Pause(true);
    // Module 1 is saved even though its load threw, because loading is tracked for the controller
    // and not for each module.
    EXPECT_EQ(journal, (std::vector<std::string>{"save1", "save2", "save3"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "disk full"), 1u);

    journal.clear();
    // Destroy takes effect during the following frame; the quit then has to cope with a module
    // that is gone from its list.
    engine::Object::Destroy(root->transform()->Find("child3")->gameObject());
    engine::Application::Frame(1.0 / 60);
    engine::Application::Quit();
    EXPECT_EQ(journal, (std::vector<std::string>{"save1", "save2"})) << "a destroyed module is skipped";

    journal.clear();
    engine::Object::DestroyImmediate(root);
    EXPECT_EQ(ModController::Ins(), nullptr);
    // These switches are static, so left on they would make the same modules fail in other cases.
    Journaled<1>::failLoad = false;
    Journaled<2>::failSave = false;
}

TEST_F(Modules, ModFsmTicksTheManagerOnceLoadedAndModSignStoresTodayAfterReadingTheLastDate) {
    struct Case {
        const char* stored;  // null: no entry
        bool garbled;        // not our ciphertext
        std::string read;
        bool logged;
    };
    // An absent entry gives the far-future date silently. Text that is no date, a month of 13 and
    // an undecryptable entry give the same date but are logged.
    const std::vector<Case> cases = {
        {nullptr, false, "9999-12-31", false},
        {"2025-3-7", false, "2025-3-7", false},
        {"yesterday", false, "9999-12-31", true},
        {"2025-13-1", false, "9999-12-31", true},
        {"garbage", true, "9999-12-31", true},
    };
    for (const Case& c : cases) {
        // The scene is reset before the store is emptied, so anything old modules write while
        // going away is deleted too. Each row ends with today's date stored, which would otherwise
        // feed the next one.
        engine::Application::Reset();
        engine::PlayerPrefs::DeleteAll();
        if (c.stored && c.garbled) {
            // Stored under the hashed key without encryption, so the failure happens while
            // decrypting and not while parsing a date.
            engine::PlayerPrefs::SetString(Plume::Security::MD5Util::GetMD5(ModSign::kKey), "%%%not base64");
        } else if (c.stored) {
            Prefs::SetString(ModSign::kKey, c.stored);
        }
        GameObject* root = GameObject::Create("Mods");
        auto* sign = root->AddComponent<ModSign>();
        root->AddComponent<ModController>();
        LogCapture log;
        engine::Application::Frame(1.0 / 60);
        // LastSignIn keeps the date found at load time, although the entry itself has been
        // replaced by today's date by now.
        EXPECT_EQ(ModSign::Format(sign->LastSignIn()), c.read) << (c.stored ? c.stored : "none");
        EXPECT_EQ(log.Count(LogLevel::Error, ModSign::kKey) > 0, c.logged) << (c.stored ? c.stored : "none");
        // Month and day are written without leading zeros.
        EXPECT_EQ(Prefs::GetString(ModSign::kKey), "2026-1-1") << "today, local";
    }
}

TEST_F(Modules, ModFsmHostsTheManagerAndTheGameStatesRunInIt) {
    GameObject* root = GameObject::Create("Mods");
    root->SetActive(false);
    root->AddComponent<ModController>();
    GameObject::Create("Fsm", root->transform())->AddComponent<ModFsm>();
    root->SetActive(true);
    engine::Application::Frame(1.0 / 60);
    // Checked after a frame, since the manager is expected once the modules have been loaded.
    ASSERT_NE(ModFsm::FsmManager(), nullptr);

    Game::GameModule::GameStateCtrl ctrl;
    // Serves merely as a component that can run the routine; it sits outside the Mods tree.
    auto* host = GameObject::Create("host")->AddComponent<Journaled<9>>();
    LogCapture log;
    host->StartRoutine(ctrl.OnInit());
    auto fsm = ModFsm::FsmManager()->GetFsm<Game::GameModule::GameStateCtrl>();
    // No frame has run since StartRoutine, so the first stretch of OnInit, which creates the
    // machine and enters the menu state, ran immediately.
    ASSERT_NE(fsm, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Info, "GameMenuState...Enter..."), 1u);
    engine::Application::RunSeconds(1);
    // The tolerance of 0.02 leaves room for one frame of about 0.0167 seconds.
    EXPECT_NEAR(fsm->CurrentStateTime(), 1.0f, 0.02f);
    engine::Time::SetTimeScale(0.5f);
    engine::Application::RunSeconds(1);
    // One real second at half speed adds 0.5 to the 1.0 already counted.
    EXPECT_NEAR(fsm->CurrentStateTime(), 1.5f, 0.02f) << "scaled time";
    engine::Time::SetTimeScale(1);

    engine::Input::InjectMouseButton(0, false, {5, 5});  // whatever an earlier test left pressed
    engine::Application::Frame(1.0 / 60);
    // After the released frame this is a fresh press, which moves the machine from the menu to the
    // next state.
    engine::Input::InjectMouseButton(0, true, {5, 5});
    engine::Application::Frame(1.0 / 60);
    engine::Input::InjectMouseButton(0, false, {5, 5});
    EXPECT_EQ(log.Count(LogLevel::Info, "CubeLeftRightState...Enter"), 1u);
    // The lookup by type gives access without naming the owner at compile time. State names there
    // are full type names joined by dots.
    auto base = ModFsm::FsmManager()->GetFsm(Halden::TypeRef::Of<Game::GameModule::GameStateCtrl>());
    EXPECT_EQ(base->CurrentStateName(), Halden::TypeRef::Of<Game::GameModule::CubeLeftRightState>().FullName());
    EXPECT_EQ(base->CurrentStateName(), "Game.GameModule.CubeLeftRightState");

    engine::Application::Quit();
    // The handle fetched earlier can still be asked after the shutdown.
    EXPECT_TRUE(fsm->IsDestroyed()) << "quitting shuts the manager down";
}

}  // namespace
