#pragma once
// The star a catch flies to its glass slot, along a quadratic Bezier curve bent to a random side.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace UI {

class StarMove : public engine::Behaviour {
public:
    // The point at u (0..1) of the curve from start to end around control.
    static engine::Vector3 Bessel2(const engine::Vector3& start, const engine::Vector3& end, const engine::Vector3& control,
                                   float u);
    // Flies `target` from start to end in `time` seconds, then calls action.
    void StarMoveBessel(engine::Transform* target, engine::Vector3 start, engine::Vector3 end, float time,
                        std::function<void()> action);

private:
    engine::Routine Fly(engine::Transform* target, engine::Vector3 start, engine::Vector3 end, engine::Vector3 control,
                        float time, std::function<void()> action);
};

}  // namespace UI
