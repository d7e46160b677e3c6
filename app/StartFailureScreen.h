#pragma once
// What a window shows when the game cannot start on its saved game: a plain page with the reason and
// an OK button, in the device's language (the reason itself is the message standard error prints).
// The player reads it in the window whether or not the desktop can show a message box.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace app {

class StartFailureScreen {
public:
    // Builds the page over whatever is shown, with the texts of the device's language.
    explicit StartFailureScreen(const std::string& reason);
    ~StartFailureScreen();
    StartFailureScreen(const StartFailureScreen&) = delete;
    StartFailureScreen& operator=(const StartFailureScreen&) = delete;

    // The player has read it: OK was pressed, or the back key or Return after the last frame.
    bool done() const;

    static constexpr const char* kRoot = "StartFailure";

private:
    engine::Ref<engine::GameObject> root_;
    bool pressed_ = false;
};

}  // namespace app
