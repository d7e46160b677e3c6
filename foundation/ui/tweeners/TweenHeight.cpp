/*
 * Registers the height tweener under its name; the behaviour comes from TweenSize.
 */
#include "foundation/ui/tweeners/TweenHeight.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TweenHeight, "TweenHeight");
