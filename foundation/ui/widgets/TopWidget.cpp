/*
 * Start hands the motion to an endless tween and reads wave_range once, so later changes to it do
 * not alter the swing.
 */
#include "foundation/ui/widgets/TopWidget.h"

#include "engine/math/Quaternion.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_COMPONENT(TopWidget, "TopWidget");

void TopWidget::Serialize(engine::Fields& f) { f("wave_range", wave_range); }

void TopWidget::Start() {
    // The swing starts from zero, so 7 means 0 to 7 degrees, not -7 to 7.
    transform()->SetRotation(engine::Quaternion::identity);
    engine::Tweens::Rotate(transform(), {0, 0, wave_range}, 1.5f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
