/*
 * Fills one card with a sprite and two texts; each target is tested on its own, so a card with one
 * unset still gets the others.
 */
#include "world/animals/IconFrame.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(IconFrame, "IconFrame");

void IconFrame::Serialize(engine::Fields& f) {
    f("icon_img", icon_img);
    f("give_text", give_text);
    f("state_text", state_text);
}

void IconFrame::SetIconInfo(engine::SpriteRef sprite, const std::string& text_give, const std::string& text_state) {
    if (icon_img) icon_img->SetSprite(std::move(sprite));
    if (give_text) give_text->SetText(text_give);
    if (state_text) state_text->SetText(text_state);
}

}  // namespace UI
