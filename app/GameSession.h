#pragma once
// The running game as the executable sees it: starts the engine, runs frames, saves, quits, and gives
// the script runner its commands.
#include <cstdint>
#include <string>

namespace app {

class ScriptRunner;

class GameSession {
public:
    enum class Mode { Play, Simulated };

    explicit GameSession(Mode mode);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    void Boot();
    // Lets simulated time run for `seconds`, at the script runner's frame rate.
    void Wait(double seconds);
    void Save();
    // Saves and broadcasts the application's quit.
    void Quit();
    // The state a script can read: simulated time and frames for now, the saved game as it grows.
    std::string StateJson() const;

    void RegisterCommands(ScriptRunner& runner);

private:
    Mode mode_;
    bool quit_ = false;
};

}  // namespace app
