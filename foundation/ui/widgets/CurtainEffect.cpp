/*
 * DoCurtainEffect starts the Slide routine, which puts the panel at its origin place and height
 * and then moves both towards the target frame by frame. The anchored y alone decides when the
 * slide ends; the height follows at the same rate and is set exactly at the end. Awake has to run
 * first, since it fills _rect, without which the slide changes nothing.
 */
#include "foundation/ui/widgets/CurtainEffect.h"

#include <cmath>
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"

ENGINE_REGISTER_COMPONENT(CurtainEffect, "CurtainEffect");

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void CurtainEffect::Serialize(engine::Fields& f) {
    f("origin_pos_y", origin_pos_y);
    f("origin_height", origin_height);
    f("tar_pos_y", tar_pos_y);
    f("tar_height", tar_height);
    f("_CurtainEffectType", _CurtainEffectType);
}

void CurtainEffect::Awake() { _rect = dynamic_cast<engine::RectTransform*>(transform()); }

void CurtainEffect::DoCurtainEffect() {
    switch (_CurtainEffectType) {
        case CurtainEffectType::Normal:
            // Stopping first lets a repeated call begin again at the origin without two slides
            // writing the same rectangle.
            StopRoutine("slide");
            StartRoutine(Slide(), "slide");
            return;
        case CurtainEffectType::Reapeat: return;
    }
    engine::Log::Error("CurtainEffect on " + gameObject()->name() + ": unknown effect type " +
                       std::to_string(static_cast<int>(_CurtainEffectType)));
}

engine::Routine CurtainEffect::Slide() {
    // The anchored y is both read and written, so the slide ends whatever the anchors.
    auto place = [this](float y, float height) {
        if (engine::RectTransform* rect = _rect.get()) {
            rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
        }
    };
    place(origin_pos_y, origin_height);
    while (engine::RectTransform* rect = _rect.get()) {
        const float y = rect->anchoredPosition().y;
        // From 0 to 100 the y goes 10, 19, 27.1 and so on without quite arriving, so within 0.1
        // counts as there. Written as a negation, the test also ends the loop on NaN.
        if (!(std::fabs(y - tar_pos_y) > 0.1f)) break;
        place(Lerp(y, tar_pos_y, 0.1f), Lerp(rect->rect().height, tar_height, 0.1f));
        co_await engine::NextFrame();
    }
    place(tar_pos_y, tar_height);
}
