/*
 * Saves and loads a sprite renderer's fields and tracks which renderers are enabled. OnEnable and
 * OnDisable maintain a shared list of handles, from which Enabled() builds a fresh list of
 * pointers on each call.
 */
#include "engine/world/SpriteRenderer.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/core/Ref.h"

namespace engine {

void SpriteRenderer::Serialize(Fields& f) {
    f("sprite", sprite);
    f("color", color);
    f("flipX", flipX);
    f("flipY", flipY);
    f("sortingOrder", sortingOrder);
    f("material", material);
    f("size", size);
}

namespace {
// Handles, so that an entry whose object is gone without its OnDisable reads as null.
std::vector<Ref<SpriteRenderer>>& Registry() {
    // Never deleted, so the list is still usable by renderers that are disabled while the program
    // exits.
    static auto* list = new std::vector<Ref<SpriteRenderer>>;
    return *list;
}
}  // namespace

void SpriteRenderer::OnEnable() {
    auto& list = Registry();
    // Removing its own entry first prevents duplicates and moves a re-enabled renderer to the end.
    // Dead handles are dropped on the way.
    std::erase_if(list, [this](const Ref<SpriteRenderer>& r) { return !r || r.get() == this; });
    list.emplace_back(this);
}

void SpriteRenderer::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<SpriteRenderer>& r) { return !r || r.get() == this; });
}

std::vector<SpriteRenderer*> SpriteRenderer::Enabled() {
    std::vector<SpriteRenderer*> out;
    for (const Ref<SpriteRenderer>& r : Registry())
        if (SpriteRenderer* item = r.get(); item && item->isActiveAndEnabled()) out.push_back(item);
    return out;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::SpriteRenderer, "SpriteRenderer");
