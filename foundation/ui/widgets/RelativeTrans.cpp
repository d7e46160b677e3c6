/*
 * Registers the component and serializes its single reference, which a template can fill.
 */
#include "foundation/ui/widgets/RelativeTrans.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(RelativeTrans, "RelativeTrans");

void RelativeTrans::Serialize(engine::Fields& f) { f("relative", relative); }
