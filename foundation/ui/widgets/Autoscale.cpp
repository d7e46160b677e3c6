/*
 * Alternates between shrinking and sleeping, with flag as the state and sleeptime as the
 * countdown. The working value is scale, written to the transform only in the shrinking state.
 */
#include "foundation/ui/widgets/Autoscale.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(Autoscale, "Autoscale");

void Autoscale::Serialize(engine::Fields& f) {
    f("speed", speed);
    f("scale", scale);
    f("sleepTime", sleepTime);
}

void Autoscale::Update() {
    const float dt = engine::Time::deltaTime();
    if (flag) {
        sleeptime -= dt;
        if (sleeptime <= 0) {
            flag = false;
            scale = {0.9f, 0.9f, 0.9f};  // shown from the next frame on
        }
        return;
    }
    const float shrink = dt * speed;
    scale = scale - engine::Vector3(shrink, shrink, shrink);
    // From 0.9 at a speed of 0.35, this is reached after about 2 s.
    if (scale.x < 0.2f) {
        scale = {0, 0, 0};
        flag = true;
        sleeptime = sleepTime;
    }
    transform()->SetLocalScale(scale);
}
