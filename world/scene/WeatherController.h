#pragma once
// The weather on the play clock: picked every hour of play by season and day phase from the
// "WeatherData" table, drawn by WeatherChange as an overlay in front of the weather camera, with its
// sound. The settings' switch turns it off (sunny); the remote configuration can dictate it.
#include <cstdint>
#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/world/ImageEffect.h"
#include "engine/world/SpriteRenderer.h"
#include "world/scene/SwitchListener.h"

namespace engine {
class Camera;
}

namespace UI {

enum class Weather : int { FOG = 0, SNOW = 1, RAIN = 2, SUNNY = 3, CLOUDY = 4, SNOW1 = 5, RAIN1 = 6, NONE = 7 };

class WeatherChange : public engine::Behaviour {
public:
    engine::MaterialRef fog;
    engine::MaterialRef rain;
    engine::MaterialRef snow;
    // The full-screen overlay in front of the weather camera; it draws with the weather's material.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::ImageEffect> bloom;
    Weather w = Weather::NONE;

    void ChangeWeather(Weather weather);
    void Serialize(engine::Fields& f) override;
};

class WeatherController : public engine::Behaviour {
public:
    static constexpr std::string_view kChangeKey = "WeatherChange";
    static constexpr std::string_view kLastKey = "lastwea";
    static constexpr double kCheckSeconds = 60.0;
    static constexpr int64_t kPickWindow = 30;

    engine::Ref<WeatherChange> weatherChange;
    engine::Ref<engine::Camera> WeatherCamera;
    int64_t lastChange = 0;
    int seasonType = 1;
    double t = 0;

    // The remote configuration's weather id as a weather; none for ids without one.
    static std::optional<Weather> FromWeatherId(int id);
    // The weather a row gives for the random value v.
    static Weather PickFromRow(const std::array<float, 7>& row, float v);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

    // A new pick by season and phase; false (nothing changed) when the table is too short.
    bool PickWeather();
    void CheckHour();

private:
    void Show(Weather weather);
    void ApplyStored(Weather fallback);
    void ApplyRemote();
    void OnSwitch(std::optional<bool> on);

    SwitchListener listener_;
};

}  // namespace UI
