/*
 * Picks random positions around the transform, at its own height. Each GetRandomSpawnPoint call
 * takes one value from the circle's generator and two from the shared one, so the distances also
 * depend on who else draws from the latter.
 */
#include "world/animals/SpawnPoint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"

ENGINE_REGISTER_COMPONENT(SpawnPoint, "SpawnPoint");

float SpawnPoint::NextUnit() {
    // 24 bits fill a float's mantissa exactly, so the value stays below 1.
    return static_cast<float>(random.Next() >> 8) * (1.0f / 16777216.0f);
}

float SpawnPoint::GetRandomValue(float min, float max) { return min + (max - min) * NextUnit(); }

engine::Vector3 SpawnPoint::GetRandomSpawnPoint() {
    const float angle = NextUnit() * 2.0f * std::numbers::pi_v<float>;
    engine::Random& shared = engine::Random::Default();
    const float a = shared.Range(0.1f, 1.0f);
    const float b = shared.Range(0.1f, 1.0f);
    // With radius 10, angle 0 and a = 0.5, the offset is (5, 0, 0).
    return transform()->position() +
           engine::Vector3(m_Radius * std::cos(angle) * a, 0.0f, m_Radius * std::sin(angle) * b);
}

void SpawnPoint::Serialize(engine::Fields& f) {
    f("m_Radius", m_Radius);
    f("m_Theta", m_Theta);
    f("m_Color", m_Color);
    // Applied only when reading: a stored 0 is raised to 0.0001, while writing leaves the field
    // alone.
    if (f.reading()) m_Theta = std::max(m_Theta, kMinTheta);
}
