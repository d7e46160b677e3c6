#pragma once
// Traditional Chinese is shown in the built-in font, every other language in the game's display
// font: when created, switches the fonts of every text element below it (inactive ones included).
// Fonts are named resources; the display font lies in the resource folder "Font/".
#include <string_view>

#include "engine/core/Behaviour.h"

namespace PlumeLocalization {

class FontChange : public engine::Behaviour {
public:
    static constexpr std::string_view DisplayFont = "Font/GameFont";
    static constexpr std::string_view BuiltinFont = "Arial.ttf";

    void Awake() override;
};

}  // namespace PlumeLocalization
