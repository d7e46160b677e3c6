#pragma once
// The night's pieces: the night camera that follows the main one and lights the glow-worms and
// fires while it is shown, the glow-worms themselves, the strings of lights, and the volumes of the
// park where the night camera goes dark (the main camera's collider carries Cameras).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/physics/Physics.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace UI {

class Glowworm : public engine::Behaviour {
public:
    std::vector<engine::Gradient> gradient;
    engine::Ref<engine::ParticleSystem> ps;

    void Awake() override;
    // Above 0.5 on a uniform draw it stays dark this night; else it shows with a random gradient.
    void Born();
    void Die();
    void Serialize(engine::Fields& f) override;
};

class NightCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> Par;
    engine::Ref<engine::Camera> thi;
    std::vector<engine::Ref<Glowworm>> psGlowWarms;
    std::vector<engine::Ref<engine::GameObject>> fire;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Serialize(engine::Fields& f) override;
};

// Plays its children's particle systems one after another, one every 0.04 s, round and round.
class LightsController : public engine::Behaviour {
public:
    static constexpr double kStepSeconds = 0.04;
    std::vector<engine::Ref<engine::ParticleSystem>> pss;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// On the main camera, beside its collider: the cameras that go with it.
class Cameras : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> night;
    engine::Ref<engine::Camera> wea;
    engine::Ref<engine::Camera> littleGame;
    void Serialize(engine::Fields& f) override;
};

// A trigger volume where the night camera goes dark while the main camera is inside.
class NoNightCamera : public engine::Behaviour, public engine::TriggerListener {
public:
    bool flag = false;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace UI
