/*
 * Registers the marker component under the name Misc, nothing more.
 */
#include "foundation/nu/Misc.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(NuTool::Misc, "Misc");
