#pragma once
// Flies its rectangle along a curve from a point given by Set towards the origin while it shrinks
// by `y`. Nothing calls Set here: with T starting at 0 it moves for one frame and stops.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class Fly : public engine::Behaviour {
public:
    float y = 0;
    float speed = 0;
    engine::Vector3 pos;
    engine::Vector3 tempp;
    float time = 1;
    float T = 0;

    // Starts a flight from dir × r of the screen; returns the distance from there to (0, half the
    // screen's height).
    float Set(engine::Vector2 dir, float r);

    void Update() override;
    void Serialize(engine::Fields& f) override;
};
