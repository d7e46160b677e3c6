/*
 * Fills one item line for GenTaskContent, which passes finished text and the verdict on the count;
 * a reached count is tinted violet, an unreached one grey.
 */
#include "minigames/handbook/SetObj.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(SetObj, "SetObj");

void SetObj::Serialize(engine::Fields& f) {
    f("text", text);
    f("photo", photo);
}

void SetObj::SetObjFunc(const engine::SpriteRef& sprite, const std::string& content, bool isFin) {
    if (photo) photo->SetSprite(sprite);
    if (text) {
        text->SetText(content);
        text->SetColor(isFin ? engine::Color(0.57f, 0.53f, 0.8f, 1) : engine::Color(0.58f, 0.58f, 0.58f, 1));
    }
}

}  // namespace UI
