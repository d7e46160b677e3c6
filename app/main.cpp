// park: the game. `park` plays in a window, `park --headless` in a console, `park --script FILE` runs
// commands against simulated time and exits.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "app/WindowMode.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"
#include "engine/services/Settings.h"

namespace {

const char* kUsage =
    "usage: park [--headless] [--script FILE|-] [--help] [--SETTING=VALUE ...]\n"
    "  (no flag)        play in a window\n"
    "  --headless       play in the console (commands on standard input)\n"
    "  --script FILE    run the commands of FILE (- for standard input) against simulated time\n"
    "  --help           this text and the settings\n";

int RunCommands(app::GameSession::Mode mode, std::istream& in, bool console) {
    app::GameSession session(mode);
    app::ScriptRunner runner(std::cout);
    session.RegisterCommands(runner);
    session.Boot();
    int status = runner.Run(in, std::cerr);
    // At the end of a console's input the player has left: that is a quit, not a failure.
    if (console && status == 2) status = 0;
    session.Quit();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Settings::LoadEnvironment();
    std::vector<std::string> rest = engine::Settings::ParseFlags(argc, argv);
    // The file sits in the data folder, which the flags and the environment may have moved.
    engine::Settings::LoadFile(engine::Paths::DataDir() / "settings.json");

    bool headless = false;
    std::string script;
    for (size_t i = 0; i < rest.size(); ++i) {
        const std::string& arg = rest[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << "\nsettings:\n" << engine::Settings::Help();
            return 0;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--script") {
            if (i + 1 >= rest.size()) {
                std::cerr << "park: --script needs a file (or -)\n";
                return 2;
            }
            script = rest[++i];
        } else if (arg.rfind("--script=", 0) == 0) {
            script = arg.substr(9);
        } else {
            std::cerr << "park: unknown argument \"" << arg << "\"\n" << kUsage;
            return 2;
        }
    }

    if (!script.empty()) {
        if (script == "-") return RunCommands(app::GameSession::Mode::Simulated, std::cin, false);
        std::ifstream file(script);
        if (!file) {
            std::cerr << "park: cannot read the script \"" << script << "\"\n";
            return 2;
        }
        return RunCommands(app::GameSession::Mode::Simulated, file, false);
    }
    if (!headless) return app::RunWindow();
    std::cout << "park: type commands (wait, state, save, quit)\n";
    return RunCommands(app::GameSession::Mode::Play, std::cin, true);
}
