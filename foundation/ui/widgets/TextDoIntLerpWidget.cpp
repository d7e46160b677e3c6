/*
 * Only registers the component; the class adds no code of its own.
 */
#include "foundation/ui/widgets/TextDoIntLerpWidget.h"

#include "engine/resources/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TextDoIntLerpWidget, "TextDoIntLerpWidget");
