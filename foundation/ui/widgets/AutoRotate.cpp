/*
 * Applies a z turn scaled by the frame time and runs the countdown behind speed2.
 */
#include "foundation/ui/widgets/AutoRotate.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(AutoRotate, "AutoRotate");

void AutoRotate::Serialize(engine::Fields& f) {
    f("speed", speed);
    f("speed2", speed2);
    f("T", T);
}

void AutoRotate::Update() {
    const float dt = engine::Time::deltaTime();
    transform()->Rotate({0, 0, speed * dt});
    t -= dt;
    // OnEnable leaves t at 0, so the first frame that takes any time already flips speed2.
    if (t < 0) {
        t = static_cast<float>(T);
        speed2 = -speed2;
    }
}
