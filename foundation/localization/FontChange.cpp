/*
 * Exchanges one of two font names for the other on the texts below the component. The language is
 * read once, in Awake, so a later change of language leaves the fonts as they are.
 */
#include "foundation/localization/FontChange.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "foundation/localization/Localization.h"

namespace PlumeLocalization {

using Plume::Localization::LanguageEnum;
using Plume::Localization::Localization;

ENGINE_REGISTER_COMPONENT(FontChange, "FontChange");

void FontChange::Awake() {
    bool builtin = Localization::Language() == LanguageEnum::zht;
    std::string_view from = builtin ? DisplayFont : BuiltinFont;
    std::string_view to = builtin ? BuiltinFont : DisplayFont;
    for (engine::Text* text : GetComponentsInChildren<engine::Text>(true)) {
        // A text in a third font is left alone.
        if (text->font() == from) text->SetFont(std::string(to));
    }
}

}  // namespace PlumeLocalization
