#pragma once
// A circle laid out in the park: where new animals of a map part appear ("Spawn" children of the
// part) and where they wander to ("Target" children). Its points come from a generator of its own,
// seeded alike for every circle, so each circle draws the same sequence of angles.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

class AreaPart;

class SpawnPoint : public engine::Behaviour {
public:
    static constexpr uint32_t kSeed = 1000;
    // The smallest step of the outline drawn in the editor.
    static constexpr float kMinTheta = 0.0001f;

    float m_Radius = 1.0f;
    float m_Theta = 0.1f;
    engine::Color m_Color = engine::Color(0, 1, 0, 1);
    // The area the circle belongs to; the map part that owns it sets it.
    engine::Ref<::AreaPart> AreaPart;
    engine::Random random{kSeed};

    // A point of the circle: the angle from the circle's generator, each axis scaled on its own by
    // a draw in [0.1, 1] of the shared generator, so no point lies nearer the centre than 0.1 of
    // the radius.
    engine::Vector3 GetRandomSpawnPoint();
    // min + (max - min) x the circle generator's next value in [0, 1).
    float GetRandomValue(float min, float max);

    void Serialize(engine::Fields& f) override;

private:
    // The circle generator's next value in [0, 1).
    float NextUnit();
};
