#include "foundation/samples/MaskRectProbe.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(MaskRectProbe, "MaskRectProbe");

void MaskRectProbe::Probe() {
    // Looked up until found: a template may add the mask after this component on the node.
    if (!Mask) Mask = GetComponent<engine::Mask>();
    if (Mask) MaskRect = Mask->canvasRect();
}

void MaskRectProbe::Serialize(engine::Fields& f) {
    f("Mask", Mask);
    f("MaskRect", MaskRect);
    if (f.reading()) Probe();
}
