#pragma once
// Plays a script through the real `park --script`, as the acceptance tests do end to end.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct ScriptRun {
    std::string out;  // what the game printed
    std::string log;  // what it logged (standard error)
    bool ok = false;  // exited with status 0
};

// Writes the script to `dir`/script.txt and runs `park --data-dir=DATA FLAGS --script FILE`, the log
// going to a file of its own so that it cannot split the printed lines. Fails the test when the game
// does not exit with status 0.
inline ScriptRun RunParkScript(const std::filesystem::path& dir, const std::filesystem::path& dataDir,
                               const std::string& script, const std::string& flags = {}) {
    const auto file = dir / "script.txt";
    const auto logFile = dir / "log.txt";
    std::ofstream(file) << script;
    const std::string command = std::string(PARK_BINARY) + " --data-dir=" + dataDir.string() + " " + flags +
                                " --script " + file.string() + " 2>" + logFile.string();
    ScriptRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    std::stringstream logged;
    logged << std::ifstream(logFile).rdbuf();
    run.log = logged.str();
    run.ok = WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
    EXPECT_TRUE(run.ok) << run.out << run.log;
    return run;
}

// The lines `state` printed, in order.
inline std::vector<std::string> StateLines(const std::string& out) {
    std::vector<std::string> states;
    size_t at = 0;
    while ((at = out.find("{\"time\":", at)) != std::string::npos) {
        const size_t end = out.find('\n', at);
        states.push_back(out.substr(at, end - at));
        at = end;
    }
    return states;
}

// The first group `pattern` matches in a state line; a failure of the test and "0" when none.
inline std::string StateField(const std::string& state, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_search(state, m, std::regex(pattern))) {
        ADD_FAILURE() << pattern << " not in " << state;
        return "0";
    }
    return m[1].str();
}

}  // namespace testing_support
