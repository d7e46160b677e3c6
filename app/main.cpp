// park: the game. `park` plays in a window, `park --headless` in a console, `park --script FILE` runs
// commands against simulated time and exits.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/Interrupt.h"
#include "app/ScriptRunner.h"
#include "app/WindowMode.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"
#include "engine/services/Settings.h"

namespace {

const char* kUsage =
    "usage: park [--headless] [--script FILE|-] [--help] [--SETTING=VALUE ...] [--]\n"
    "  (no flag)        play in a window\n"
    "  --headless       play in the console (commands on standard input)\n"
    "  --script FILE    run the commands of FILE (- for standard input) against simulated time\n"
    "  --help           this text and the settings\n"
    "  --               the end of the flags\n";

// Exit statuses beside the script runner's own (0, 1, 2, 128 + signal).
constexpr int kUsageError = 2;
constexpr int kCannotStart = app::GameSession::StartError::kExitStatus;

int UsageError(const std::string& message) {
    std::cerr << "park: " << message << "\n" << kUsage;
    return kUsageError;
}

int RunCommands(app::GameSession::Mode mode, std::istream& in, bool console) {
    try {
        app::GameSession session(mode);
        app::ScriptRunner runner(std::cout);
        session.RegisterCommands(runner);
        session.Boot();
        if (console) {
            std::string names;
            for (const std::string& name : runner.Names()) names += (names.empty() ? "" : ", ") + name;
            std::cout << "park: type commands (" << names << "); help tells what they take\n" << std::flush;
        }
        int status = runner.Run(in, std::cerr, console ? app::ScriptRunner::Mode::Console : app::ScriptRunner::Mode::Script);
        if (app::Interrupted()) std::cerr << "park: interrupted; saving and quitting\n";
        // A failed final save is a failure whatever came before.
        if (!session.Quit() && status == 0) status = 1;
        return status;
    } catch (const app::GameSession::StartError& e) {
        std::cerr << "park: " << e.what() << "\n";
        return kCannotStart;
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::Settings::LoadEnvironment();
    std::vector<std::string> rest = engine::Settings::ParseFlags(argc, argv);

    bool headless = false;
    std::optional<std::string> script;
    for (size_t i = 0; i < rest.size(); ++i) {
        const std::string& arg = rest[i];
        if (arg == "--help" || arg == "-h") {
            engine::Settings::LoadFile(engine::Paths::DataDir() / "settings.json");
            std::cout << kUsage << "\nsettings:\n" << engine::Settings::Help();
            return 0;
        } else if (arg == "--") {
            // The end of the flags; the game takes no other arguments.
            if (i + 1 < rest.size()) return UsageError("unexpected argument \"" + rest[i + 1] + "\"");
            break;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--script") {
            if (i + 1 >= rest.size() || rest[i + 1].rfind("--", 0) == 0)
                return UsageError("--script needs a file (or - for standard input)");
            script = rest[++i];
        } else if (arg.rfind("--script=", 0) == 0) {
            script = arg.substr(9);
        } else if (arg.rfind("--", 0) == 0 && engine::Settings::IsDeclared(arg.substr(2))) {
            // ParseFlags leaves a setting that lacks its value: stopping beats playing with the
            // default (for data-dir, the player's own saved game).
            return UsageError(arg + " needs a value (" + arg + "=VALUE)");
        } else {
            return UsageError("unknown argument \"" + arg + "\"");
        }
    }
    if (script && script->empty()) return UsageError("--script needs a file (or - for standard input)");

    // The file sits in the data folder, which the flags and the environment may have moved.
    engine::Settings::LoadFile(engine::Paths::DataDir() / "settings.json");
    engine::Settings::CheckAll();
    app::InstallInterruptHandlers();

    if (script) {
        if (*script == "-") return RunCommands(app::GameSession::Mode::Simulated, std::cin, false);
        std::error_code ec;
        if (std::filesystem::is_directory(*script, ec)) {
            std::cerr << "park: the script \"" << *script << "\" is a folder, not a file\n";
            return kUsageError;
        }
        std::ifstream file(*script);
        if (!file) {
            std::cerr << "park: cannot read the script \"" << *script << "\"\n";
            return kUsageError;
        }
        return RunCommands(app::GameSession::Mode::Simulated, file, false);
    }
    if (!headless) {
        try {
            return app::RunWindow();
        } catch (const app::GameSession::StartError& e) {
            std::cerr << "park: " << e.what() << "\n";
            return kCannotStart;
        }
    }
    return RunCommands(app::GameSession::Mode::Play, std::cin, true);
}
