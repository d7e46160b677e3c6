/*
 * Replaces an image's sprite once, on Awake, and leaves the image untouched when the component,
 * path or sprite is absent.
 */
#include "foundation/localization/ChangeImageByLan.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Graphic.h"
#include "foundation/localization/LResources.h"

namespace PlumeLocalization {

using engine::RectTransform;

ENGINE_REGISTER_COMPONENT(ChangeImageByLan, "ChangeImageByLan");

void ChangeImageByLan::Serialize(engine::Fields& f) {
    f("path", path);
    f("axis", axis);
}

void ChangeImageByLan::Awake() {
    auto* image = GetComponent<engine::Image>();
    if (!image || path.empty()) return;
    engine::SpriteRef sprite = Plume::Localization::LResources::LoadSprite(path);
    if (!sprite) return;
    auto* rect = dynamic_cast<RectTransform*>(transform());
    // Must be read before SetNativeSize overwrites it.
    engine::Vector2 before = rect ? rect->size() : engine::Vector2();
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    image->SetNativeSize();
    if (!rect) return;
    // Only one side is restored: a 200x100 rectangle given a 300x80 picture ends up 200x80 when
    // horizontal, 300x100 otherwise.
    if (axis == RectTransform::Axis::Horizontal) rect->SetSizeWithCurrentAnchors(axis, before.x);
    else rect->SetSizeWithCurrentAnchors(axis, before.y);
}

}  // namespace PlumeLocalization
