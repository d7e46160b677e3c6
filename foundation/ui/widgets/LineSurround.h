#pragma once
// A marker that runs along a closed path of corners, `speed` units a second, after 0.6 s hidden.
// Fewer than two corners (or no marker) do nothing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class LineSurround : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> trans;
    engine::Ref<engine::Transform> line;
    float speed = 1;
    int from = 0;
    int to = 1;
    engine::Vector3 dir;
    float curSqrMagnitude = 0;
    float t = 0;
    float sqrMagnitude = 0;

    void Awake() override;
    void Update() override;
    void Serialize(engine::Fields& f) override;

private:
    // Puts the marker at corner `from`, heading for corner `to`; false when a corner is gone.
    bool SetUpSegment();
    bool ready_ = false;
};
