/*
 * Passes the font name of the text on the same object through the shared resolver once, on waking;
 * a resolver installed later leaves it alone.
 */
#include "game/boot/TextFontReassign.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace Plume::UI {

TextFontReassign::Resolver TextFontReassign::FontResolver;

ENGINE_REGISTER_COMPONENT(TextFontReassign, "TextFontReassign");

void TextFontReassign::Awake() {
    if (!FontResolver) return;
    if (auto* text = GetComponent<engine::Text>()) text->SetFont(FontResolver(text->font()));
}

}  // namespace Plume::UI
