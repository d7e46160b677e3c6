/*
 * Chooses the weather from a weighted table, shows it through an overlay sprite and a bloom
 * effect, and keeps the choice across runs. Start and the timed check in Update make a pick when
 * one is due and store it with its play time; otherwise Start brings back the stored one.
 * Overrides then go on top: sunny when the setting is off, else the remote configuration's
 * weather. They are shown but not stored, so the local pick is still there when the switch comes
 * back on.
 */
#include "world/scene/WeatherController.h"

#include <array>

#include "client/core/ClientConfig.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/world/Camera.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/DataStorage.h"
#include "game/data/EventManage.h"
#include "game/data/GameData.h"
#include "world/scene/PlayClock.h"
#include "world/scene/SceneAudio.h"
#include "world/scene/SeasonController.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(UI::WeatherChange, "WeatherChange");
ENGINE_REGISTER_COMPONENT(UI::WeatherController, "WeatherController");

using Plume::Security::PlayerPrefsAES;

namespace {

// Weather counts as on while there is no DataStorage.
bool WeatherOn() {
    DataStorage* storage = DataStorage::Ins();
    return !storage || storage->isWeatherOn;
}

}  // namespace

// --- WeatherChange ---

void WeatherChange::ChangeWeather(Weather weather) {
    w = weather;
    engine::SpriteRenderer* sprite = spriteRenderer.get();
    // Common starting state, overlay on and bloom off, so nothing lingers from the weather before;
    // the cases below change only what differs.
    if (sprite) sprite->SetEnabled(true);
    if (engine::ImageEffect* glow = bloom.get()) glow->SetEnabled(false);
    struct Look {
        Weather weather;
        engine::MaterialRef WeatherChange::*material;
        float multiplier, size, speed;
        MusicType sound;
    };
    // SNOW1 and RAIN1 share the materials of SNOW and RAIN, so each look must set all three
    // parameters or the other's values would remain.
    static const Look kLooks[] = {
        {Weather::SNOW, &WeatherChange::snow, 10, 0.1f, 4, MusicType::Snow},
        {Weather::RAIN, &WeatherChange::rain, 10, 0.04f, 3, MusicType::Rain},
        {Weather::SNOW1, &WeatherChange::snow, 7, 0.07f, 2, MusicType::Snow},
        {Weather::RAIN1, &WeatherChange::rain, 8, 0.03f, 2, MusicType::Rain},
    };
    switch (weather) {
        case Weather::FOG:
            if (sprite) sprite->material = fog;
            return;
        case Weather::SUNNY:
            if (sprite) sprite->SetEnabled(false);
            if (engine::ImageEffect* glow = bloom.get()) glow->SetEnabled(true);
            return;
        case Weather::CLOUDY:
        case Weather::NONE:
            if (sprite) sprite->SetEnabled(false);
            return;
        default: break;
    }
    for (const Look& look : kLooks) {
        if (look.weather != weather) continue;
        const engine::MaterialRef& material = this->*look.material;
        if (sprite) sprite->material = material;
        if (material) {
            material->SetFloat("_Multiplier", look.multiplier);
            material->SetFloat("_Size", look.size);
            material->SetFloat("_Speed", look.speed);
        }
        PlaySceneAudio(look.sound, false);
    }
}

void WeatherChange::Serialize(engine::Fields& f) {
    f("fog", fog);
    f("rain", rain);
    f("snow", snow);
    f("spriteRenderer", spriteRenderer);
    f("bloom", bloom);
}

// --- WeatherController ---

std::optional<Weather> WeatherController::FromWeatherId(int id) {
    auto in = [id](std::initializer_list<int> ids) {
        for (int x : ids)
            if (x == id) return true;
        return false;
    };
    // The id sets don't overlap, so the order of the tests is free. Ids in none of them, such as 9
    // or 24, leave the weather as it is.
    if (id >= 1 && id <= 3) return Weather::SUNNY;
    if ((id >= 4 && id <= 8) || in({35, 36, 38})) return Weather::CLOUDY;
    if (id == 11) return Weather::FOG;
    if ((id >= 12 && id <= 14) || in({18, 39, 40})) return Weather::RAIN1;
    if ((id >= 15 && id <= 17) || in({26, 41, 42})) return Weather::RAIN;
    if ((id >= 19 && id <= 21) || in({25, 29, 43})) return Weather::SNOW1;
    if (in({22, 23, 44})) return Weather::SNOW;
    return std::nullopt;
}

// Walks the weights in Weather's numeric order, taking each off v until v fits. With weights 0.2,
// 0.3, 0.5 and v = 0.6, v drops to 0.4, then 0.1, and index 2 gives RAIN. A v above the row's sum
// ends at 7, NONE.
Weather WeatherController::PickFromRow(const std::array<float, 7>& row, float v) {
    int i = 0;
    while (i < 7 && v > row[i]) {
        v -= row[i];
        ++i;
    }
    return static_cast<Weather>(i);
}

void WeatherController::Start() {
    if (engine::Camera* camera = WeatherCamera.get()) camera->SetEnabled(WeatherOn());
    // The callbacks hold a Ref and check it on each call instead of capturing a bare this.
    engine::Ref<WeatherController> self(this);
    listener_.Listen(
        EventManage::WeatherCameraSwitch,
        [self](std::optional<bool> on) {
            if (WeatherController* c = self.get()) c->OnSwitch(on);
        },
        [self] {
            if (WeatherController* c = self.get()) c->ApplyRemote();
        });

    lastChange = PlayerPrefsAES::GetLong(kChangeKey, 0);
    const int64_t elapsed = PlayClock::Elapsed();
    // The left side is the start of the period after the last change. If a period were 3600 s, a
    // change at 5000 would give 5000 - 1400 + 3600 = 7200, so a pick is due from 7201.
    if (lastChange - lastChange % PlayClock::kWeatherSeconds + PlayClock::kWeatherSeconds < elapsed) {
        PickWeather();
        lastChange = elapsed;
        PlayerPrefsAES::SetLong(kChangeKey, elapsed);
    } else {
        ApplyStored(Weather::SUNNY);
    }
    if (!WeatherOn()) Show(Weather::SUNNY);
    ApplyRemote();
}

void WeatherController::Update() {
    t += engine::Time::deltaTime();
    if (t <= kCheckSeconds) return;
    CheckHour();
    t = 0;
}

void WeatherController::CheckHour() {
    const int64_t elapsed = PlayClock::Elapsed();
    if (elapsed < 0) return;  // the clock is behind the first play: nothing to go by
    const int64_t r = elapsed % PlayClock::kWeatherSeconds;
    // Picks only close to a period boundary, on either side: r of 0 to 29, or less than
    // kPickWindow seconds before the end.
    if (r >= kPickWindow && r <= PlayClock::kWeatherSeconds - kPickWindow) return;
    PickWeather();
    lastChange = elapsed;
    PlayerPrefsAES::SetLong(kChangeKey, elapsed);
    if (!WeatherOn()) Show(Weather::SUNNY);
    ApplyRemote();
}

bool WeatherController::PickWeather() {
    SeasonController* seasons = SeasonController::Ins();
    seasonType = static_cast<int>(seasons ? seasons->CurSeasonType() : SeasonType::Spring);
    GameData* data = GameData::Ins();
    const std::vector<WeatherData::Row> empty;
    // Missing GameData reads as an empty table and ends in the error below.
    const std::vector<WeatherData::Row>& rows = data ? data->weatherData().pro : empty;
    if (static_cast<int>(rows.size()) < 2 * seasonType) {
        engine::Log::Error("WeatherController: the weather table has no row for season " + std::to_string(seasonType));
        return false;
    }
    const int phase = PlayClock::PhaseOf(PlayClock::Elapsed());
    // Each season has two consecutive rows, one per phase: season 3 needs at least 6 rows and uses
    // rows 4 and 5. Seasons count from 1, and the phase must be 0 or 1.
    const Weather weather = PickFromRow(rows[2 * (seasonType - 1) + phase], engine::Random::Default().Value());
    Show(weather);
    PlayerPrefsAES::SetInt(kLastKey, static_cast<int>(weather));
    return true;
}

void WeatherController::Show(Weather weather) {
    if (WeatherChange* change = weatherChange.get()) change->ChangeWeather(weather);
}

void WeatherController::ApplyStored(Weather fallback) {
    int stored = PlayerPrefsAES::GetInt(kLastKey, static_cast<int>(fallback));
    // The stored number is checked before the cast to Weather; one outside 0 to 7 gives way to the
    // fallback, which is then written back over it.
    if (stored < 0 || stored > static_cast<int>(Weather::NONE)) {
        engine::Log::Error("WeatherController: stored weather " + std::to_string(stored) + " unknown; using the default");
        stored = static_cast<int>(fallback);
    }
    Show(static_cast<Weather>(stored));
    PlayerPrefsAES::SetInt(kLastKey, stored);
}

// Called last, after the local weather is shown, so that the remote choice wins; with weather off
// it does nothing and sunny stays.
void WeatherController::ApplyRemote() {
    if (!WeatherOn()) return;
    auto config = SwitchListener::Config();
    if (!config || !config->SupportAW) return;
    if (const auto weather = FromWeatherId(config->WeatherID)) Show(*weather);
}

void WeatherController::OnSwitch(std::optional<bool> value) {
    // A notification without a value falls back to the current setting.
    const bool on = value.value_or(WeatherOn());
    if (engine::Camera* camera = WeatherCamera.get()) camera->SetEnabled(on);
    if (!on) {
        Show(Weather::SUNNY);
        return;
    }
    ApplyStored(Weather::FOG);
    ApplyRemote();
}

void WeatherController::OnDestroy() { listener_.Stop(); }

void WeatherController::Serialize(engine::Fields& f) {
    f("weatherChange", weatherChange);
    f("WeatherCamera", WeatherCamera);
}

}  // namespace UI
