/*
 * Drives the night scenery from components being enabled and disabled. Enabling NightCamera draws
 * each glow-worm's lot and lights the fires, disabling it puts them all out, and in between it
 * copies the main camera's view. LightsController runs a named routine for as long as it is
 * enabled. NoNightCamera finds the night camera through the Cameras component on the entering
 * collider and switches only that camera, not the NightCamera behaviour.
 */
#include "world/scene/NightCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/world/Camera.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(UI::Glowworm, "Glowworm");
ENGINE_REGISTER_COMPONENT(UI::NightCamera, "NightCamera");
ENGINE_REGISTER_COMPONENT(UI::LightsController, "LightsController");
ENGINE_REGISTER_COMPONENT(UI::Cameras, "Cameras");
ENGINE_REGISTER_COMPONENT(UI::NoNightCamera, "NoNightCamera");

// --- Glowworm ---

void Glowworm::Awake() {
    if (!ps) ps = GetComponent<engine::ParticleSystem>();
}

void Glowworm::Born() {
    if (engine::Random::Default().Value() > 0.5f) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    engine::ParticleSystem* system = ps.get();
    // Without a particle system or gradients the worm still shows, with its colours left as they
    // are.
    if (!system || gradient.empty()) return;
    // The index relies on the integer Range leaving out its upper bound: three gradients give 0, 1
    // or 2.
    const int pick = engine::Random::Default().Range(0, static_cast<int>(gradient.size()));
    system->colorOverLifetime.enabled = true;
    system->colorOverLifetime.color = gradient[pick];
}

void Glowworm::Die() { gameObject()->SetActive(false); }

void Glowworm::Serialize(engine::Fields& f) {
    f("gradient", gradient);
    f("ps", ps);
}

// --- NightCamera ---

void NightCamera::Awake() { thi = GetComponent<engine::Camera>(); }

void NightCamera::OnEnable() {
    for (const auto& worm : psGlowWarms)
        if (Glowworm* g = worm.get()) g->Born();
    for (const auto& f : fire)
        if (engine::GameObject* go = f.get()) go->SetActive(true);
}

void NightCamera::OnDisable() {
    for (const auto& worm : psGlowWarms)
        if (Glowworm* g = worm.get()) g->Die();
    for (const auto& f : fire)
        if (engine::GameObject* go = f.get()) go->SetActive(false);
}

void NightCamera::LateUpdate() {
    engine::Camera* main = Par.get();
    if (!main) return;
    // The field of view needs a camera on this object; position and rotation are followed even
    // without one.
    if (engine::Camera* own = thi.get()) own->SetFieldOfView(main->fieldOfView());
    transform()->SetPosition(main->transform()->position());
    transform()->SetRotation(main->transform()->rotation());
}

void NightCamera::Serialize(engine::Fields& f) {
    f("Par", Par);
    f("psGlowWarms", psGlowWarms);
    f("fire", fire);
}

// --- LightsController ---

namespace {

// Holds a Ref and looks it up again after each wait, as the controller can be destroyed between
// steps. With three systems i runs 0, 1, 2, 3 and plays 0, 1, 2, 0, so a round takes 0.12 s.
engine::Routine PlayInTurn(engine::Ref<LightsController> self) {
    for (size_t i = 0;; ++i) {
        LightsController* lights = self.get();
        if (!lights || lights->pss.empty()) co_return;
        // A system that is gone still uses up its step, which keeps the rhythm of the others.
        if (engine::ParticleSystem* ps = lights->pss[i % lights->pss.size()].get()) ps->Play();
        co_await engine::Wait(LightsController::kStepSeconds);
    }
}

}  // namespace

void LightsController::Awake() {
    pss.clear();
    for (size_t i = 0; i < transform()->childCount(); ++i)
        if (auto* ps = transform()->GetChild(i)->GetComponent<engine::ParticleSystem>()) pss.emplace_back(ps);
}

void LightsController::OnEnable() {
    for (const auto& ref : pss) {
        if (engine::ParticleSystem* ps = ref.get()) {
            // Stop ends the emission and Clear drops the particles still alive, so the round
            // starts from a dark string.
            ps->Stop();
            ps->Clear();
        }
    }
    if (!pss.empty()) StartRoutine(PlayInTurn(engine::Ref<LightsController>(this)), "lights");
}

// The name must match the one given to StartRoutine, or the endless loop would run on.
void LightsController::OnDisable() { StopRoutine(std::string_view("lights")); }

// --- Cameras, NoNightCamera ---

void Cameras::Serialize(engine::Fields& f) {
    f("night", night);
    f("wea", wea);
    f("littleGame", littleGame);
}

void NoNightCamera::OnTriggerEnter(engine::Collider* other) {
    Cameras* cameras = other ? other->GetComponent<Cameras>() : nullptr;
    engine::Camera* night = cameras ? cameras->night.get() : nullptr;
    // A night camera that is already off leaves flag false, so leaving the volume will not turn on
    // a camera this volume did not turn off.
    if (!night || !night->enabled()) return;
    night->SetEnabled(false);
    flag = true;
}

void NoNightCamera::OnTriggerExit(engine::Collider* other) {
    Cameras* cameras = other ? other->GetComponent<Cameras>() : nullptr;
    engine::Camera* night = cameras ? cameras->night.get() : nullptr;
    if (!night || !flag) return;
    night->SetEnabled(true);
    flag = false;
}

}  // namespace UI
