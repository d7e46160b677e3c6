// A script against a backend on the loopback address: what the script sees does not depend on how
// fast the machine runs simulated frames, nor on the backend's few milliseconds of delay.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/FakeBackend.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ScriptBackend, AScriptGetsTheBackendsAnswerWhateverItsDelay) {
    const fs::path dir = fs::temp_directory_path() / ("park-script-backend-" + std::to_string(::getpid()));
    for (int delay : {0, 50, 300}) {
        SCOPED_TRACE(delay);
        fs::remove_all(dir);
        fs::create_directories(dir);
        testing_support::FakeBackend backend;
        backend.SetDelay(std::chrono::milliseconds(delay));
        backend.Script("/api/report/upload", {{testing_support::FakeBackend::Kind::P, R"({"hbTime":45})"}});
        std::ofstream(dir / "script.txt") << "wait 3\nstate\nquit\n";
        // A time-out of 2 s of game time passes in a few milliseconds of simulated frames.
        const std::string command = std::string(PARK_BINARY) + " --data-dir=" + (dir / "data").string() +
                                    " --backend.url=" + backend.BaseUrl() + " --backend.timeout=2 --script " +
                                    (dir / "script.txt").string() + " 2>&1";
        std::string out;
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::array<char, 4096> buffer{};
        while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
        const int raw = ::pclose(pipe);
        ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
        EXPECT_EQ(backend.Requests("/api/report/upload").size(), 1u) << out;
        EXPECT_EQ(out.find("Report failed"), std::string::npos) << out;
        // The answer was taken: its heartbeat interval is kept.
        EXPECT_NE(ReadFile(dir / "data" / "tarnik" / "param").find("45"), std::string::npos) << out;
    }
    fs::remove_all(dir);
}

}  // namespace
