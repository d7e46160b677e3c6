#pragma once
// Shows the language's own picture in its image when created: the sprite at `path` ("<atlas
// path>:<sprite name>") through the language-aware loader, sized to the picture's own size, then
// given back its width (axis horizontal) or height (axis vertical).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace PlumeLocalization {

class ChangeImageByLan : public engine::Behaviour {
public:
    std::string path;
    engine::RectTransform::Axis axis = engine::RectTransform::Axis::Horizontal;

    void Serialize(engine::Fields& f) override;
    void Awake() override;
};

}  // namespace PlumeLocalization
