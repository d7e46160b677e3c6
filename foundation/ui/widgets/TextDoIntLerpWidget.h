#pragma once
// Marks a text that counts a number up (LerpByTime::DoIntLerp) and carries the counting routine.
#include "engine/core/Behaviour.h"

class TextDoIntLerpWidget : public engine::Behaviour {};
