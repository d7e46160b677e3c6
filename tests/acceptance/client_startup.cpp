// The client starting against the simulated phone: in the executable, and in-process where the
// phone's record and analytics log can be read.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "client/analytics/StatEvent.h"
#include "client/backend/TarnikCenter.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "engine/core/Application.h"
#include "engine/native/NativeInterop.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Settings.h"
#include "host/PhoneHost.h"

namespace {

// A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
// comparison.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ClientStartup : public ::testing::Test {
protected:
    // Both tests get a directory of their own, cleared first in case an earlier run left one under
    // the same name.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("park-client-startup-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(ClientStartup, TheExecutableStartsTheClientThroughItsModulesAndMergesAHostPush) {
    const auto script = dir_ / "script.txt";
    // The 2 seconds are 120 frames at 60 a second; with the boot frame that makes the 121 expected
    // at the end.
    std::ofstream(script) << "wait 2\nstate\nquit\n";
    // The single quotes pass the JSON through the shell as one argument. The push is due at second
    // 1, inside the script's 2-second wait, and 2>&1 brings the error stream into the same pipe,
    // so the log can be searched too.
    const std::string command =
        std::string(PARK_BINARY) + " --data-dir=" + (dir_ / "data").string() +
        " '--host.events=[{\"at\": 1, \"event\": \"Config.Update\", \"content\": {\"LuckyGameCD\": 60}}]'" +
        " --script " + script.string() + " 2>&1";
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    // The output is read to its end first, then pclose waits for the process. It returns a wait
    // status, so WIFEXITED has to hold before the exit code means anything.
    const int raw = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
    const size_t begin = out.find("客户端开始初始化");
    const size_t end = out.find("客户端初始化结束");
    ASSERT_NE(begin, std::string::npos) << out;
    // Needed before the order check: npos is the largest size_t, so a missing end marker would
    // otherwise count as coming after the beginning.
    ASSERT_NE(end, std::string::npos) << out;
    EXPECT_LT(begin, end);
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
    // The boot frame and two seconds of play.
    EXPECT_NE(out.find("\"frame\":121"), std::string::npos) << out;
}

TEST_F(ClientStartup, InProcessTheHostAnswersInitAPushIsMergedAndEventsReachItsLog) {
    // The overrides go in before the session is built, so that its boot already sees them.
    engine::Settings::SetRaw(engine::Settings::Layer::Override, "data-dir", (dir_ / "data").string());
    engine::Settings::SetRaw(engine::Settings::Layer::Override, "host.config", R"({"LuckyGameCD": 200, "SupportIAP": true})");
    // Application and TarnikCenter keep state for the whole process, so both are reset before the
    // session and again after it.
    engine::Application::Reset();
    Plume::TarnikCenter::TarnikCenter::Reset();
    {
        // The inner block destroys the session before the analytics log is read and the host is
        // uninstalled.
        app::GameSession session(app::GameSession::Mode::Simulated);
        session.Boot();
        auto host = host::PhoneHost::Current();
        ASSERT_TRUE(host);
        ASSERT_TRUE(GameClient::Client::Ins());
        EXPECT_FALSE(GameClient::Client::IsInited()) << "init is answered in a later frame";
        session.Wait(0.1);
        ASSERT_TRUE(GameClient::Client::IsInited());
        auto& config = *GameClient::Client::Ins()->Config;
        EXPECT_EQ(config.LuckyGameCD, 200);
        EXPECT_TRUE(config.SupportIAP);
        // The callback has to be registered before init is sent, or the answer would have nowhere
        // to go.
        EXPECT_EQ(host->Calls().at(0).operation, "setCallback");
        EXPECT_EQ(host->Calls().at(1).operation, "init");
        EXPECT_EQ(host->CallsOf("getDeviceID").size(), 1u);
        EXPECT_EQ(host->Deliveries().size(), 1u);

        ASSERT_TRUE(host->RaiseEvent("Config.Update", R"({"LuckyGameCD": 60})"));
        // No frame passes between the push and this check, so the merge happens inside RaiseEvent.
        // LuckyGameCD goes from 200 to 60, while SupportIAP, which the push does not name, keeps
        // its value.
        EXPECT_EQ(config.LuckyGameCD, 60);
        EXPECT_TRUE(config.SupportIAP);

        GameClient::StatEvent::ShopOpenTimes.Trigger(GameClient::StatEvent::ShopOpenTimes.Times());
        GameClient::StatEvent::SetDialog.Trigger(GameClient::StatParams{{"反馈", int32_t(1)}});
        session.Quit();
    }
    EXPECT_EQ(ReadFile(host::PhoneHost::AnalyticsLog()),
              "{\"event\":\"ShopOpenTimes\",\"params\":{\"ShopOpenTimes\":\"Times\"}}\n"
              "{\"event\":\"SetDialog\",\"params\":{\"\\u53CD\\u9988\":1.0}}\n");
    host::PhoneHost::Uninstall();
    engine::Application::Reset();
    Plume::TarnikCenter::TarnikCenter::Reset();
    // The preferences are closed before TearDown deletes the directory that data-dir pointed to.
    engine::PlayerPrefs::Close();
    engine::Settings::ClearLayer(engine::Settings::Layer::Override);
}

}  // namespace
