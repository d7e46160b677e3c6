#pragma once
// Runs console commands against the game, one a line: the script runner of `park --script` and the
// console of `park --headless`. Commands are registered by name, so each part of the game can add its
// own (the UI adds `ui` and `tap`).
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

class ScriptRunner {
public:
    // A command's words after its name, and the output for what it prints. A command that fails
    // throws CommandError (or any std::exception) with a message for the player.
    using Command = std::function<void(const std::vector<std::string>& args, std::ostream& out)>;

    struct CommandError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit ScriptRunner(std::ostream& out);

    void Register(const std::string& name, std::string usage, Command command);

    // Runs every line of `in` until `quit` or the end. Returns the exit status: 0 after `quit`, 1 when
    // a line failed (after printing "line N: message" to `err`), 2 when the input ended without `quit`.
    int Run(std::istream& in, std::ostream& err);
    // Runs one line; returns false when it was `quit`.
    bool RunLine(const std::string& line);

    std::string Usage() const;

    // Simulated frames per second of `wait`.
    static constexpr double kFramesPerSecond = 60.0;

private:
    struct Entry {
        std::string usage;
        Command command;
    };
    std::ostream& out_;
    std::map<std::string, Entry> commands_;
};

}  // namespace app
