/*
 * Carries the net to a tapped tile, swings it by 50 degrees in half a second and hides it; with a
 * null tile it swings where it is.
 */
#include "minigames/insects/BuWangAction.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(BuWangAction, "BuWangAction");

void BuWangAction::Action(engine::Transform* tile) {
    engine::Transform* own = transform();
    // A sweep still running is stopped first, so its completion cannot hide the picture during the
    // new one.
    engine::Tweens::Kill(own);
    own->SetLocalRotation(engine::Quaternion::identity);
    auto* picture = gameObject()->GetComponent<engine::Image>();
    if (picture) picture->SetEnabled(true);
    if (tile) {
        own->SetParent(tile, false);
        own->SetSiblingIndex(1);
        own->SetLocalPosition(engine::Vector3(201, 42, 0));
    }
    engine::Ref<engine::Image> pic(picture);
    engine::Tweens::LocalRotate(own, engine::Vector3(0, 0, 50), 0.5f).OnComplete([pic] {
        if (engine::Image* p = pic.get()) p->SetEnabled(false);
    });
}

}  // namespace UI
