#pragma once
// Runs console commands against the game, one a line: the script runner of `park --script` and the
// console of `park`. Commands are registered by name, so each part of the game can add its own (the
// UI adds `ui` and `tap`). `help` and `quit` are the runner's own.
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class ScriptRunner {
public:
    // A command's words after its name, and the output for what it prints. A command that fails
    // throws CommandError (or any std::exception) with a message for the player.
    using Command = std::function<void(const std::vector<std::string>& args, std::ostream& out)>;
    // A command that takes the rest of its line as it stands (after the name and one space run).
    using RawCommand = std::function<void(std::string_view rest, std::ostream& out)>;

    struct CommandError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Script: the first failed line ends the run. Console: a failed line prints its error and the
    // console goes on; the end of input is the player leaving, as `quit`.
    enum class Mode { Script, Console };

    explicit ScriptRunner(std::ostream& out);

    void Register(const std::string& name, std::string usage, Command command);
    void RegisterRaw(const std::string& name, std::string usage, RawCommand command);

    // Runs every line of `in` until `quit`, the end, or Ctrl-C / SIGTERM (app/Interrupt). Returns
    // the exit status: 0 after `quit` (and at the end of a console's input), 1 when a script's line
    // failed (after printing "line N: message" to `err`), 2 when a script ended without `quit`, and
    // 128 + the signal when a script was interrupted (0 for a console).
    int Run(std::istream& in, std::ostream& err, Mode mode = Mode::Script);
    // Runs one line; returns false when it was `quit`.
    bool RunLine(const std::string& line);

    // One line per command, `help` and `quit` among them.
    std::string Usage() const;
    // The command names, sorted, `help` and `quit` among them.
    std::vector<std::string> Names() const;

    // The line without its comment: `#` starts one where it begins a word outside JSON (braces or
    // brackets), so JSON content may hold it.
    static std::string_view StripComment(std::string_view line);

    // Simulated frames per second of `wait`.
    static constexpr double kFramesPerSecond = 60.0;

private:
    struct Entry {
        std::string usage;
        Command command;
        RawCommand raw;
    };
    std::ostream& out_;
    std::map<std::string, Entry> commands_;
};

}  // namespace app
