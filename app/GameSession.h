#pragma once
// The running game as the executable sees it: starts the engine, runs frames, saves, quits, and gives
// the script runner its commands.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {
class FolderLock;
}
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

    // Why the game cannot start: the data folder is in use, the saved game cannot be read (it is kept
    // as it is), a key setting is unusable. The message is for the player.
    struct StartError : std::runtime_error {
        using std::runtime_error::runtime_error;
        // The exit status of a game that cannot start.
        static constexpr int kExitStatus = 3;
    };

    // Takes the data folder, opens the saved game and starts the game; throws StartError (having
    // started nothing) when it must not play.
    void Boot();
    // Lets simulated time run for `seconds`, at the script runner's frame rate.
    void Wait(double seconds);
    void Save();
    // Broadcasts the application's quit, saves and closes the saved game. Returns false, after a
    // message on standard error, when the final save failed.
    bool Quit();
    // The state a script can read: simulated time and frames for now, the saved game as it grows.
    std::string StateJson() const;

    void RegisterCommands(ScriptRunner& runner);

    // Draws the frame the player sees and writes it as a PNG file: the window's frame when there is
    // one, else an off-screen frame of the window's size. Returns the size written as "WxH".
    std::string Screenshot(const std::string& file);

private:
    void CheckStart();

    Mode mode_;
    bool booted_ = false;
    bool quit_ = false;
    std::unique_ptr<engine::render::Renderer> offscreen_;
    // The window's renderer, else the off-screen one (made on first use); null with `error` when
    // none can be made.
    engine::render::Renderer* FrameRenderer(std::string* error);
    std::unique_ptr<engine::FolderLock> folderLock_;
};

}  // namespace app
