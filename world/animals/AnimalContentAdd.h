#pragma once
// A marker some animal models carry; it has no behaviour.
#include "engine/core/Behaviour.h"

namespace UI {

class AnimalContentAdd : public engine::Behaviour {};

}  // namespace UI
