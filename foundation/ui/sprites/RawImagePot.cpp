/*
 * Resets a raw image to its stored size, whatever stretching its anchors gave it.
 */
#include "foundation/ui/sprites/RawImagePot.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/RectTransform.h"

void RawImagePot::SetOriginSize() {
    engine::RectTransform* rect = rectTransform();
    if (!rect) return;
    // Must be joined first: with separate anchors the size delta would add to their span.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta(OriginSize);
}

void RawImagePot::Serialize(engine::Fields& f) {
    engine::RawImage::Serialize(f);
    f("OriginSize", OriginSize);
}

ENGINE_REGISTER_COMPONENT(RawImagePot, "RawImagePot");
