/*
 * Registers ModTutorial as a component; its behaviour comes from the UIMod base.
 */
#include "foundation/ui/ModTutorial.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ModTutorial, "ModTutorial");
