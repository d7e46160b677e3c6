#pragma once
// Shrinks its object steadily by `speed` a second; below 0.2 it vanishes for `sleepTime` seconds,
// then pops back at 0.9 and shrinks again.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class Autoscale : public engine::Behaviour {
public:
    float speed = 0;
    engine::Vector3 scale{1, 1, 1};
    float sleepTime = 0.3f;
    float sleeptime = 0.3f;
    bool flag = false;  // sleeping

    void Update() override;
    void Serialize(engine::Fields& f) override;
};
