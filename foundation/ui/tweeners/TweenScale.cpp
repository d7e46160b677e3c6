/*
 * Registers the scale tweener; its behaviour is defined in the header.
 */
#include "foundation/ui/tweeners/TweenScale.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TweenScale, "TweenScale");
