#pragma once
// A toast from game code that also runs before the toast stack exists (the stand-in boot, tests):
// then the text is logged instead.
#include <string>

namespace UI {

void ShowGameTip(const std::string& text);

}  // namespace UI
