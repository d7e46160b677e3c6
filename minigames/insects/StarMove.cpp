/*
 * Moves a transform along a curve frame by frame in a routine on this component, then runs a
 * callback; StarMoveBessel fixes the curve once and Fly samples it through Bessel2.
 */
#include "minigames/insects/StarMove.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(StarMove, "StarMove");

engine::Vector3 StarMove::Bessel2(const engine::Vector3& start, const engine::Vector3& end, const engine::Vector3& control,
                                  float u) {
    const float v = 1 - u;
    return start * (v * v) + control * (2 * u * v) + end * (u * u);
}

void StarMove::StarMoveBessel(engine::Transform* target, engine::Vector3 start, engine::Vector3 end, float time,
                              std::function<void()> action) {
    const float a = engine::Random::Default().Range(0.0f, 6.28f);
    // The control point lies half the path's length from its midpoint, at the drawn angle: from
    // (0,0,0) to (4,0,0) it is 2 away from (2,0,0).
    const float half = (end - start).Magnitude() / 2;
    const engine::Vector3 control = (start + end) * 0.5f + engine::Vector3(std::cos(a), std::sin(a), 0) * half;
    StartRoutine(Fly(target, start, end, control, time, std::move(action)));
}

engine::Routine StarMove::Fly(engine::Transform* target, engine::Vector3 start, engine::Vector3 end,
                              engine::Vector3 control, float time, std::function<void()> action) {
    engine::Ref<engine::Transform> ref(target);
    float t = 0;
    while (t <= time) {
        // A target that is gone is skipped, but the time runs on and action is still called. A
        // time of 0 uses u = 1, which avoids 0 / 0.
        if (engine::Transform* moved = ref.get()) moved->SetPosition(Bessel2(start, end, control, time > 0 ? t / time : 1));
        t += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (action) action();
}

}  // namespace UI
