#pragma once
// A summary card of the fragment dialogs: the animal's icon, the gift ("x2") and its state note.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace UI {

class IconFrame : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "IconFrame";

    engine::Ref<engine::Image> icon_img;
    engine::Ref<engine::Text> give_text;
    engine::Ref<engine::Text> state_text;

    void SetIconInfo(engine::SpriteRef sprite, const std::string& text_give, const std::string& text_state);
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
