/*
 * Only registers the component by name; the class adds no members.
 */
#include "foundation/ui/widgets/TweenListenAction.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(NuUtil::UI::TweenListenAction, "TweenListenAction");
