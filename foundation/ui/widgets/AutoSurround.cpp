/*
 * StartSurround records the place, speed and radius and sets time back to 0; no per-frame step
 * follows from it.
 */
#include "foundation/ui/widgets/AutoSurround.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(AutoSurround, "AutoSurround");

void AutoSurround::Serialize(engine::Fields& f) {
    f("surroundSpeed", surroundSpeed);
    f("surroundRadius", surroundRadius);
}

void AutoSurround::StartSurround(float speed, float radius, bool ui) {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    // Anchored coordinates are kept only if they are asked for and the transform is a
    // RectTransform; otherwise the world position is taken.
    isUI = ui && rect;
    if (isUI) {
        const engine::Vector2 anchored = rect->anchoredPosition();
        originPos = engine::Vector3(anchored.x, anchored.y, 0);
    } else {
        originPos = transform()->position();
    }
    surroundSpeed = speed;
    surroundRadius = radius;
    time = 0;
}
