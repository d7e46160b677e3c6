/*
 * Shrinks the transform on each enable before tweening it, since a finished earlier run leaves the
 * scale at 1.
 */
#include "foundation/ui/widgets/RectEnableExpand.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_COMPONENT(RectEnableExpand, "RectEnableExpand");

void RectEnableExpand::OnEnable() {
    mRect = dynamic_cast<engine::RectTransform*>(transform());
    transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    engine::Tweens::Scale(transform(), 1.0f, 0.25f);
}
