#pragma once
// Remembers where its object stands and the speed and radius it is given; the object itself does
// not move.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class AutoSurround : public engine::Behaviour {
public:
    engine::Vector3 originPos;
    float surroundSpeed = 10;
    float surroundRadius = 10;
    float time = 0;
    bool start = false;
    bool isUI = false;

    void StartSurround(float speed, float radius, bool isUI);
    void Serialize(engine::Fields& f) override;
};
