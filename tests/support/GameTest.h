#pragma once
// The game booted in-process against the simulated phone, in a data folder of its own: the fixture
// of the tests that play the game through its boot scene, and the place where tests prepare a saved
// game further on before they play it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "client/backend/TarnikCenter.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Settings.h"
#include "engine/ui/UIScript.h"
#include "foundation/localization/Localization.h"
#include "game/boot/GameScenes.h"
#include "game/boot/LoadingPanel.h"
#include "game/boot/TextFontReassign.h"
#include "host/PhoneHost.h"

namespace testing_support {

class GameTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("park-game-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        Set("data-dir", dataDir_.string());
        ResetProcess();
    }
    void TearDown() override {
        host::PhoneHost::Uninstall();
        ResetProcess();
        engine::PlayerPrefs::Close();
        engine::Settings::ClearLayer(engine::Settings::Layer::Override);
        std::filesystem::remove_all(dataDir_);
    }

    // Everything a fresh process would have, except the data folder.
    static void ResetProcess() {
        engine::Application::Reset();
        Plume::TarnikCenter::TarnikCenter::Reset();
        Plume::Localization::Localization::Reset();
        Plume::UI::TextFontReassign::FontResolver = nullptr;
        UI::LoadingPanel::ResetLoadDoneForTests();
    }
    static void Set(std::string_view name, std::string_view value) {
        engine::Settings::SetRaw(engine::Settings::Layer::Override, name, value);
    }

    // Loads the boot scene with the simulated phone answering, and runs its first frame.
    void Boot() {
        if (!host::PhoneHost::Current()) host::PhoneHost::Install();
        engine::SceneManager::LoadScene(Game::GameScenes::kLoading);
        engine::Application::Frame(0);
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Application::Frame(kFrame);
    }
    static void Seconds(double seconds) { engine::Application::RunSeconds(seconds); }
    // Frames until `done` holds; false when it did not within `seconds`.
    static bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) engine::Application::Frame(kFrame);
        return done();
    }
    // Boots, waits for the start button, taps it and waits for the board; `afterBoot` runs after the
    // boot scene's first frame (the data modules exist, the game clock has not started yet).
    void BootToBoard(const std::function<void()>& afterBoot = {}) {
        Boot();
        if (afterBoot) afterBoot();
        ASSERT_TRUE(RunUntil([] { return engine::UIScript::FindNode("LoadingPanel/StartBtn") &&
                                          engine::UIScript::FindNode("LoadingPanel/StartBtn")->activeInHierarchy(); }));
        ASSERT_TRUE(engine::UIScript::Tap("LoadingPanel/StartBtn").clicked);
        ASSERT_TRUE(RunUntil([] { return UI::LoadingPanel::IsLoadDone() && engine::UIScript::FindNode("MainBoard"); }));
        Frames(1);
    }

    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
};

}  // namespace testing_support
