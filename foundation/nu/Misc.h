#pragma once
// A marker component with no behaviour.
#include "engine/core/Behaviour.h"

namespace NuTool {

class Misc : public engine::Behaviour {};

}  // namespace NuTool
