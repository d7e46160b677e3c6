/*
 * Registers the width tweener under its name; the behaviour comes from TweenSize.
 */
#include "foundation/ui/tweeners/TweenWidth.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TweenWidth, "TweenWidth");
