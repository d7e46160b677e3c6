#pragma once
// The tutorial's dialog stack, drawn over the boards so that its overlays can point at them.
#include "foundation/ui/UIMod.h"

class ModTutorial : public PlumeUI::UIMod<ModTutorial> {};
