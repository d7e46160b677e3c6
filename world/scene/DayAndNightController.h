#pragma once
// Day and night on the play clock: two hours each. Night swaps the sky, turns the colour grading on
// and shows the night camera (glow-worms, fires); the settings' switch and the remote configuration
// decide whether night is shown at all.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/world/ImageEffect.h"
#include "world/scene/SwitchListener.h"

namespace engine {
class GameObject;
}

namespace UI {

enum class DayOrNight : int { Day = 0, Night = 1 };

// A full-screen colour grading: while enabled, its camera's image passes through `mat` with
// "_colRange" = colRange.
class DayNight : public engine::ImageEffect {
public:
    std::string shader = "DayNight";
    float colRange = 0.0f;

    // The run-time material: made from `shader` when missing or of another shader; never saved.
    engine::MaterialRef& mat();
    void OnEnable() override;
    void Serialize(engine::Fields& f) override;
};

class DayAndNightController : public engine::Behaviour {
public:
    static constexpr double kCheckSeconds = 60.0;
    static constexpr int64_t kFlipWindow = 30;  // seconds either side of a two-hour mark
    static constexpr float kNightColRange = 0.75f;

    engine::Ref<engine::Skybox> skybox;
    engine::MaterialRef day_mat;
    engine::MaterialRef night_mat;
    engine::Ref<DayNight> _DayNight;
    engine::Ref<engine::GameObject> nightCamera;

    DayOrNight _dayOrNight = DayOrNight::Day;
    double t = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

    // Shows a phase: the sky, the colour grading and the night camera.
    void ShowPhase(DayOrNight phase);
    // The phase check of every minute: flips near a two-hour mark, else follows the clock.
    void CheckPhase();
    // What is shown now (set by ShowPhase).
    std::optional<DayOrNight> shown() const { return shown_; }

private:
    void OnSwitch(std::optional<bool> on);
    void ApplyRemote();
    void ShowWithSwitch();

    SwitchListener listener_;
    std::optional<DayOrNight> shown_;
};

}  // namespace UI
