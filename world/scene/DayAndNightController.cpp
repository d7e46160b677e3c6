/*
 * Switches the scene between a day and a night look: sky material, colour grading and night
 * camera. _dayOrNight holds the phase that follows the play clock, checked at intervals from
 * Update. What is shown can differ from it, since the stored switch can hold the scene at day and
 * the remote config can override both. For that reason ApplyRemote comes last wherever a phase is
 * shown from the clock or the switch.
 */
#include "world/scene/DayAndNightController.h"

#include "client/core/ClientConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "world/scene/PlayClock.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(UI::DayNight, "DayNight");
ENGINE_REGISTER_COMPONENT(UI::DayAndNightController, "DayAndNightController");

namespace {

bool DayNightOn() {
    DataStorage* storage = DataStorage::Ins();
    // Without storage the day-night change counts as switched on.
    return !storage || storage->isDayNightOn;
}

}  // namespace

// --- DayNight ---

engine::MaterialRef& DayNight::mat() {
    // Built on first use and again when the shader changes. With an unsupported shader the
    // previous material stays, which may be null, so callers must allow for that.
    if ((!material || material->shader() != shader) && engine::Material::IsShaderSupported(shader))
        material = std::make_shared<engine::Material>(shader);
    if (material) material->SetFloat("_colRange", colRange);
    return material;
}

void DayNight::OnEnable() { mat(); }

void DayNight::Serialize(engine::Fields& f) {
    // The material is made at run time, never saved.
    f("shader", shader);
    f("colRange", colRange);
}

// --- DayAndNightController ---

void DayAndNightController::Start() {
    engine::Ref<DayAndNightController> self(this);
    listener_.Listen(
        EventManage::DayNightCameraSwitch,
        [self](std::optional<bool> on) {
            if (DayAndNightController* c = self.get()) c->OnSwitch(on);
        },
        [self] {
            if (DayAndNightController* c = self.get()) c->ApplyRemote();
        });
    if (PlayClock::HasClock()) {
        _dayOrNight = static_cast<DayOrNight>(PlayClock::PhaseOf(PlayClock::Elapsed()));
        ShowWithSwitch();
        ApplyRemote();
    }
}

void DayAndNightController::Update() {
    t += engine::Time::deltaTime();
    if (t <= kCheckSeconds) return;
    CheckPhase();
    t = 0;
}

void DayAndNightController::CheckPhase() {
    if (!PlayClock::HasClock()) return;
    const int64_t elapsed = PlayClock::Elapsed();
    if (elapsed < 0) return;  // the clock is behind the first play: nothing to go by
    const int64_t r = elapsed % PlayClock::kPhaseSeconds;
    const auto clock = static_cast<DayOrNight>(PlayClock::PhaseOf(elapsed));
    if (r < kFlipWindow || r > PlayClock::kPhaseSeconds - kFlipWindow)
        _dayOrNight = _dayOrNight == DayOrNight::Day ? DayOrNight::Night : DayOrNight::Day;
    else if (_dayOrNight != clock)
        _dayOrNight = clock;  // a mark passed between two checks
    else
        return;
    // With the switch off the held phase still moves on unseen, so turning the switch on later
    // shows the current one.
    if (DayNightOn()) ShowPhase(_dayOrNight);
    ApplyRemote();
}

void DayAndNightController::ShowWithSwitch() { ShowPhase(DayNightOn() ? _dayOrNight : DayOrNight::Day); }

void DayAndNightController::ShowPhase(DayOrNight phase) {
    const bool night = phase == DayOrNight::Night;
    if (phase != DayOrNight::Day && !night) return;
    if (engine::Skybox* sky = skybox.get()) sky->material = night ? night_mat : day_mat;
    if (DayNight* grading = _DayNight.get()) {
        if (night) grading->colRange = kNightColRange;
        grading->SetEnabled(night);
        // colRange reaches the material only through mat(). OnEnable calls it when the component
        // turns on, so this call covers one that was already enabled.
        if (night) grading->mat();
    }
    if (engine::GameObject* camera = nightCamera.get()) camera->SetActive(night);
    shown_ = phase;
}

void DayAndNightController::ApplyRemote() {
    auto config = SwitchListener::Config();
    if (!config || !config->SupportAW) return;
    // _dayOrNight is left alone, so showing the remote phase does not lose the clock's.
    ShowPhase(config->is_Day ? DayOrNight::Day : DayOrNight::Night);
}

void DayAndNightController::OnSwitch(std::optional<bool> on) {
    // An event without a value falls back on the stored setting.
    if (on.value_or(DayNightOn())) ShowPhase(_dayOrNight);
    else ShowPhase(DayOrNight::Day);
    ApplyRemote();
}

void DayAndNightController::OnDestroy() { listener_.Stop(); }

void DayAndNightController::Serialize(engine::Fields& f) {
    f("skybox", skybox);
    f("day_mat", day_mat);
    f("night_mat", night_mat);
    f("_DayNight", _DayNight);
    f("nightCamera", nightCamera);
}

}  // namespace UI
