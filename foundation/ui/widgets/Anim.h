#pragma once
// A marker component of animated template nodes; no fields, no behaviour.
#include "engine/core/Behaviour.h"

class Anim : public engine::Behaviour {};
