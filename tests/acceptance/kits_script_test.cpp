// A board carrying the module controller over the state-machine host and the last-start module, and
// the list sample, played through the script runner's commands: its rows shown and scrolled, a
// machine's state time growing with `wait`, and the last start stored in the saved state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/services/Log.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "foundation/samples/GameStateCtrl.h"
#include "foundation/nu/modctrl/ModController.h"
#include "foundation/nu/modctrl/ModFsm.h"
#include "foundation/security/PlayerPrefsAES.h"

namespace {

// Runs the sample module's start-up routine.
class Host : public engine::Behaviour {};

// Fixture that plays scripts inside the test process, so a test can mix runner commands with
// direct checks on the live objects. The engine's state is global, hence the resets both before
// and after each test.
class KitsScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("kits_script_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::PlayerPrefs::Open(dir_ / "prefs.sqlite");
        engine::Application::Reset();
        engine::EventSystem::Reset();
        // Templates come from the test data directory. Unloading afterwards keeps anything cached
        // from another directory out of the test; TearDown clears the override layer again.
        engine::Settings::SetRaw(engine::Settings::Layer::Override, "resources-dir",
                                 PARK_SOURCE_DIR "/tests/acceptance/data");
        engine::Resources::UnloadAll();
        engine::Canvas::SetScreenSize({600, 1100});
    }
    void TearDown() override {
        engine::Application::Reset();
        engine::EventSystem::Reset();
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
        engine::Resources::UnloadAll();
        // The store is closed before its directory is deleted.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    // Appends `quit` to end the runner's loop and expects exit code 0. Each call makes a new
    // runner but registers the same session, so a later Play goes on from where the one before
    // stopped.
    std::string Play(const std::string& lines) {
        std::ostringstream out;
        app::ScriptRunner runner(out);
        session.RegisterCommands(runner);
        std::istringstream in(lines + "quit\n");
        std::ostringstream err;
        EXPECT_EQ(runner.Run(in, err), 0) << err.str();
        return out.str();
    }
    std::filesystem::path dir_;
    // As a member, the session is constructed before SetUp runs, so before the store is opened and
    // the engine reset.
    app::GameSession session{app::GameSession::Mode::Simulated};
};

TEST_F(KitsScript, ModulesLoadTheListShowsAndScrollsAndTheMachineKeepsTime) {
    // Capturing starts before the board is made, so errors logged while its template loads are
    // counted too.
    engine::LogCapture log;
    engine::GameObject* board = engine::Instantiate(engine::Resources::LoadTemplate("UI/KitsBoard"), nullptr);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    std::string shown = Play("wait 0.1\nui\n");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "ModLoad_Finish"), 1u);
    ASSERT_NE(NuUtil::ModCtrl::ModController::Ins(), nullptr);
    EXPECT_TRUE(NuUtil::ModCtrl::ModController::Ins()->IsLoad());
    EXPECT_NE(shown.find("text=\" Item 0\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("text=\" Item 9\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find("text=\" Item 25\""), std::string::npos) << "only the rows in view are live";

    // The drag of 2000 is longer than the 1100 high screen, enough to bring the last rows into
    // view and take row 5 out of it.
    std::string scrolled = Play("drag KitsBoard/List 0 2000\nui\n");
    EXPECT_NE(scrolled.find("text=\" Item 20\""), std::string::npos) << scrolled;
    EXPECT_NE(scrolled.find("text=\" Item 29\""), std::string::npos) << scrolled;
    EXPECT_EQ(scrolled.find("text=\" Item 5\""), std::string::npos) << scrolled;

    // The sample game states, in the manager ModFsm made.
    ASSERT_NE(NuUtil::ModCtrl::ModFsm::FsmManager(), nullptr);
    // Stays in scope to the end of the test, past every later Play that could advance the routine
    // started from it.
    Game::GameModule::GameStateCtrl ctrl;
    auto* host = engine::GameObject::Create("GameStates")->AddComponent<Host>();
    host->StartRoutine(ctrl.OnInit());
    // No frame is played between StartRoutine and this lookup, so the routine has to create the
    // machine in its first step, before it first yields.
    auto fsm = NuUtil::ModCtrl::ModFsm::FsmManager()->GetFsm<Game::GameModule::GameStateCtrl>();
    ASSERT_NE(fsm, nullptr);
    // The machine may already have some state time, so the growth over one second is compared, not
    // the total.
    const float before = fsm->CurrentStateTime();
    Play("wait 1\n");
    EXPECT_NEAR(fsm->CurrentStateTime() - before, 1.0f, 0.02f);

    // The script's quit: the application quits and the saved state is committed.
    engine::Application::Quit();
    engine::PlayerPrefs::Save();
    EXPECT_TRUE(fsm->IsDestroyed());
    // Month and day are stored without leading zeros: 2026-1-1, not 2026-01-01.
    EXPECT_EQ(Plume::Security::PlayerPrefsAES::GetString("last_saved_time_signIn"), "2026-1-1");
    engine::PlayerPrefs::Close();
    // Closing and reopening makes the second read come from the file, which proves that the save
    // reached it; TearDown closes this second opening.
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir_ / "prefs.sqlite"));
    EXPECT_EQ(Plume::Security::PlayerPrefsAES::GetString("last_saved_time_signIn"), "2026-1-1") << "on disk";
}

}  // namespace
