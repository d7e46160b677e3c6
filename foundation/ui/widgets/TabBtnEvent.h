#pragma once
// The event of a tab button: whether it is selected, and its name.
#include <string>

#include "engine/ui/UIEvent.h"

namespace UI {

class TabBtnEvent : public engine::UIEvent<bool, std::string> {};

}  // namespace UI
