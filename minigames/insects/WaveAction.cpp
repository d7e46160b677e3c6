/*
 * Plays a ripple with three delayed scale tweens; Action first calls Finish, so a ripple started
 * over a running one begins again from nothing.
 */
#include "minigames/insects/WaveAction.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/tween/Tweens.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(WaveAction, "WaveAction");

void WaveAction::Serialize(engine::Fields& f) {
    f("image1", image1);
    f("image2", image2);
    f("image3", image3);
}

void WaveAction::Finish() {
    for (engine::Image* ring : {image1.get(), image2.get(), image3.get()}) {
        if (!ring) continue;
        // The tween is stopped before the scale is cleared, or it could write its own scale over
        // the zero.
        engine::Tweens::Kill(ring->transform());
        ring->transform()->SetLocalScale(engine::Vector3(0, 0, 0));
    }
}

void WaveAction::Action(const engine::Vector3& position) {
    Finish();
    gameObject()->SetActive(true);
    transform()->SetPosition(position);
    engine::Ref<engine::GameObject> self(gameObject());
    const float delays[3] = {0, 0.25f, 0.5f};
    engine::Image* rings[3] = {image1.get(), image2.get(), image3.get()};
    for (int i = 0; i < 3; ++i) {
        if (!rings[i]) continue;
        engine::Ref<engine::Transform> ring(rings[i]->transform());
        const bool last = i == 2;
        // Each ring grows for 1 s after its delay, so the third ends last, at 0.5 + 1 = 1.5 s, and
        // its callback hides the whole object. The callbacks hold Refs because they run long after
        // this call returns.
        engine::Tweens::Scale(rings[i]->transform(), engine::Vector3(2, 2, 2), 1.0f)
            .SetDelay(delays[i])
            .OnComplete([ring, self, last] {
                if (engine::Transform* r = ring.get()) r->SetLocalScale(engine::Vector3(0, 0, 0));
                if (last)
                    if (engine::GameObject* o = self.get()) o->SetActive(false);
            });
    }
}

}  // namespace UI
