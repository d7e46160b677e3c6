// The executable's script runner, played end to end as a test would play the game.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Tests start the built park binary through a shell and check the text it printed and its exit
// status. Run writes the script into the test's own folder and passes the command to RunCommand,
// which gathers output until the process ends; the test without a display calls RunCommand
// directly, as it has no script. Checks look for fragments such as "frame":216001 in the output
// rather than parse it. The data folder outlives a single run, so a test can change its settings
// and run again.
struct RunResult {
    int status = -1;
    std::string out;  // standard output and standard error, in order
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep folders apart when tests run in parallel.
        dir_ = std::filesystem::temp_directory_path() /
               ("park-acceptance-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    RunResult Run(const std::string& script) {
        const auto file = dir_ / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the shell starts.
        std::ofstream(file) << script;
        return RunCommand(std::string(PARK_BINARY) + " --data-dir=" + (dir_ / "data").string() + " --script " +
                          file.string() + " 2>&1");
    }
    // A shell command's exit status and output.
    static RunResult RunCommand(const std::string& command) {
        RunResult result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return result;
        // The pipe is drained before pclose, since a child with much to print would block on a
        // full pipe.
        std::array<char, 4096> buffer{};
        while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) result.out.append(buffer.data(), n);
        const int raw = ::pclose(pipe);
        // pclose gives a wait status, not an exit code: exit code 1 arrives as 256 on Linux. A
        // process ended by a signal becomes -1, which no exit code can equal.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return result;
    }

    std::filesystem::path dir_;
};

TEST_F(ScriptRunnerTest, AnHourOfSimulatedPlayAdvancesTheClocksAndQuitsCleanly) {
    RunResult r = Run("# an hour of play\nwait 3600\nstate\nsave\nquit\n");
    ASSERT_EQ(r.status, 0) << r.out;
    // The simulated wall clock starts at 2026-01-01 00:00:00 UTC; one boot frame plus an hour at 60 fps.
    EXPECT_NE(r.out.find("\"frame\":216001"), std::string::npos) << r.out;
    // 1767225600 at the start plus 3600 s gives 1767229200; the frames are 3600 * 60 + 1 = 216001.
    EXPECT_NE(r.out.find("\"unix\":1767229200"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("saved"), std::string::npos) << r.out;
}

TEST_F(ScriptRunnerTest, SettingsFileInTheDataFolderSetsTheSimulatedStart) {
    // An ofstream does not create folders, and SetUp makes only dir_.
    std::filesystem::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "settings.json") << R"({"script": {"start-time": 1800000000000}})";
    RunResult r = Run("wait 10\nstate\nquit\n");
    ASSERT_EQ(r.status, 0) << r.out;
    // The setting is in milliseconds and the state in seconds: 1800000000000 / 1000 + 10 =
    // 1800000010.
    EXPECT_NE(r.out.find("\"unix\":1800000010"), std::string::npos) << r.out;
}

TEST_F(ScriptRunnerTest, TheBackKeyQuitsThroughThePhoneAndEndsTheWait) {
    // One second leaves the counter at 61. Had the later minute run, 3600 more frames would give
    // 3661, which the search for "frame":3 would catch.
    RunResult r = Run("wait 1\nback\nwait 60\nstate\nquit\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("back: the game quit"), std::string::npos) << r.out;
    // The minute of waiting after the quit runs no frames.
    EXPECT_EQ(r.out.find("\"frame\":3"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"time\":1.0"), std::string::npos) << r.out;
}

TEST_F(ScriptRunnerTest, PhoneEventsReachTheGame) {
    RunResult r = Run("wait 1\nhost-event Config.Update {\"AdInterval\": 30}\nquit\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("raised Config.Update"), std::string::npos) << r.out;
}

// Width and height from a PNG file's header (zero when it is not one).
std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    // A missing or short file gives 0 by 0, which matches no expected size.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {0, 0};
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature, kSignature + 8, head) || std::string(head + 12, head + 16) != "IHDR") return {0, 0};
    // PNG stores numbers with the high byte first: 00 00 02 1C is 2 * 256 + 28 = 540. Widening to
    // uint32_t before the shift keeps a high byte out of int's sign bit.
    auto be = [&](int at) { return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) | head[at + 3]; };
    return {be(16), be(20)};
}

TEST_F(ScriptRunnerTest, ShotWritesAPngOfTheWindowsSizeWithoutADisplay) {
    // The space checks that shot takes the rest of its line as the path.
    const auto file = dir_ / "first shot.png";
    RunResult r = Run("wait 1\nshot " + file.string() + "\nquit\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("540x960"), std::string::npos) << r.out;
    EXPECT_EQ(PngSize(file), std::make_pair(540u, 960u));
    // The frame's size follows the settings; a folder that is not there fails the line.
    const auto small = dir_ / "small.png";
    // This write needs the data folder to exist already from the first run.
    std::ofstream(dir_ / "data" / "settings.json") << R"({"render": {"width": 270, "height": 480}})";
    r = Run("shot " + small.string() + "\nshot " + (dir_ / "missing" / "x.png").string() + "\nquit\n");
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("line 2: shot: cannot write"), std::string::npos) << r.out;
    EXPECT_EQ(PngSize(small), std::make_pair(270u, 480u));
}

TEST_F(ScriptRunnerTest, WithoutADisplayParkSaysSoInOneLineAndOffersTheConsole) {
    // Both display variables are removed so that a desktop machine behaves like one without a
    // screen.
    const RunResult r = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u PARK_SOURCE_DIR " + std::string(PARK_BINARY) + " --data-dir=" +
                                   (dir_ / "data").string() + " < /dev/null 2>&1");
    const std::string& out = r.out;
    EXPECT_EQ(r.status, 1) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("no display"), std::string::npos) << out;
    EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}

TEST_F(ScriptRunnerTest, FailuresNameTheirLineAndExitNonZero) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\ndance\nquit\n", "line 2: unknown command \"dance\""},
        {"wait soon\nquit\n", "line 1: wait: \"soon\" is not a number"},
        {"wait -5\nquit\n", "line 1: wait takes a number of seconds"},
        {"wait 1\n", "the script ended without quit"},
    };
    for (const Case& c : cases) {
        RunResult r = Run(c.script);
        // A crash is non-zero too, so the message below is what shows that the script failed for
        // the expected reason.
        EXPECT_NE(r.status, 0) << c.script;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.script << "\n" << r.out;
    }
}

}  // namespace
