#pragma once
// A marker for nodes whose tweens call back into the template; no behaviour of its own.
#include "engine/core/Behaviour.h"

namespace NuUtil::UI {

class TweenListenAction : public engine::Behaviour {};

}  // namespace NuUtil::UI
