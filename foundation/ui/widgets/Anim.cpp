/*
 * Registers the marker component under the name "Anim"; nothing else runs here.
 */
#include "foundation/ui/widgets/Anim.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Anim, "Anim");
