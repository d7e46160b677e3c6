#pragma once
// Lets the game choose the font of a text element when it is created: the font the template names
// goes through the installed resolver (none installed: the template's font stays).
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace Plume::UI {

class TextFontReassign : public engine::Behaviour {
public:
    using Resolver = std::function<std::string(std::string_view fontPath)>;

    // Installed once at boot, for the whole run; empty for none.
    static Resolver FontResolver;

    void Awake() override;
};

}  // namespace Plume::UI
