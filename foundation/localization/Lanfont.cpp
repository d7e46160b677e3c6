/*
 * In Start, passes the serialized font name to the text element, and does nothing when
 * GetComponent finds no such element.
 */
#include "foundation/localization/Lanfont.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Graphic.h"

namespace PlumeLocalization {

ENGINE_REGISTER_COMPONENT(Lanfont, "Lanfont");

void Lanfont::Serialize(engine::Fields& f) { f("font", font); }

void Lanfont::Start() {
    if (auto* text = GetComponent<engine::Text>()) text->SetFont(font);
}

}  // namespace PlumeLocalization
