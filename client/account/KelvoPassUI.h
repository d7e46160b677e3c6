#pragma once
// The account dialog; it comes with the account service.
#include "game/NotBuiltYet.h"
#include <functional>
#include <string>

namespace GameClient {

class KelvoPassUI {
public:
    enum class Panel { Login = 0, About = 1 };
    static void Show(const std::string& appId, std::function<void()> callback, Panel panel) {
        (void)appId;
        (void)callback;
        (void)panel;
        Game::NotBuiltYet("KelvoPassUI");
    }
};

}  // namespace GameClient
