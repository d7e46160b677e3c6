#pragma once
// Marks the red dot of an activity centre icon in the template.
#include "engine/core/Behaviour.h"

namespace UI {

class ActionRedPoint : public engine::Behaviour {};

}  // namespace UI
