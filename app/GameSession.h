#pragma once
// The running game as the executable sees it: starts the engine, runs frames, saves, quits, and gives
// the script runner its commands.
#include <cstdint>
#include <memory>
#include <string>

namespace engine::render {
class Renderer;
}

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

    // Draws the frame the player sees and writes it as a PNG file: the window's frame when there is
    // one, else an off-screen frame of the window's size. Returns the size written as "WxH".
    std::string Screenshot(const std::string& file);

private:
    Mode mode_;
    bool quit_ = false;
    std::unique_ptr<engine::render::Renderer> offscreen_;
};

}  // namespace app
