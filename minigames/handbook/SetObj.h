#pragma once
// One required item of a task's content view: its picture and "name (count/required)", coloured by
// whether the count is reached.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace UI {

class SetObj : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> photo;

    void SetObjFunc(const engine::SpriteRef& sprite, const std::string& content, bool isFin);
    void Serialize(engine::Fields& f) override;
};

}  // namespace UI
