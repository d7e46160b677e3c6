#pragma once
// A fixture for boards played through the script runner in-process: templates load from
// tests/acceptance/data, the canvas is a 600 x 1100 screen, and Play runs script lines against
// simulated time and returns what they printed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "engine/services/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace testing_support {

class BoardScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::EventSystem::Reset();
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
    }
    // Runs the lines and a final `quit`; the script must succeed.
    std::string Play(const std::string& lines) {
        std::ostringstream out;
        app::ScriptRunner runner(out);
        session.RegisterCommands(runner);
        std::istringstream in(lines + "quit\n");
        std::ostringstream err;
        EXPECT_EQ(runner.Run(in, err), 0) << err.str();
        return out.str();
    }
    app::GameSession session{app::GameSession::Mode::Simulated};
};

}  // namespace testing_support
