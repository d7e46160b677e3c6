/*
 * Steps the image's alpha by 1.5 a second and turns round once it has passed either end.
 */
#include "foundation/ui/widgets/AutoAlpha.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(AutoAlpha, "AutoAlpha");

void AutoAlpha::Serialize(engine::Fields& f) {
    f("image", image);
    f("sign", sign);
}

void AutoAlpha::Update() {
    engine::Image* target = image.get();
    if (!target) return;
    const float alpha = target->color().a;
    // The sign is set, not toggled, so several frames outside the range cannot flip it back.
    if (alpha < 0) sign = 1;
    if (alpha > 1) sign = -1;
    target->SetColor(engine::Color(1, 1, 1, alpha + engine::Time::deltaTime() * sign * 1.5f));
}
