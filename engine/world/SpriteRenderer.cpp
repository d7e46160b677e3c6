#include "engine/world/SpriteRenderer.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

namespace engine {

void SpriteRenderer::Serialize(Fields& f) {
    f("sprite", sprite);
    f("color", color);
    f("flipX", flipX);
    f("flipY", flipY);
    f("sortingOrder", sortingOrder);
    f("material", material);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::SpriteRenderer, "SpriteRenderer");
