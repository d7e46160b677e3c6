/*
 * Builds a JSON fragment, not a document: it begins with a comma so that it can follow earlier
 * members of an enclosing object. Values come from static state and from components looked up in
 * the active scene, and several members are left out when their source is absent.
 */
#include "app/ParkState.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "world/camera/PhotoDialog.h"
#include "world/scene/DayAndNightController.h"
#include "world/scene/PlayClock.h"
#include "world/scene/SeasonController.h"
#include "world/scene/WeatherController.h"

namespace app {

namespace {

// Walks the roots in order and returns the first match, or null.
template <class T>
T* FindInScenes() {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

}  // namespace

std::string ParkStateJson() {
    std::ostringstream out;
    out << ",\"park\":{\"timeScale\":" << engine::Time::timeScale();
    out << ",\"IsPhoto\":" << (UI::PhotoDialog::IsPhoto ? "true" : "false");
    if (UI::SeasonController* seasons = UI::SeasonController::Ins())
        out << ",\"season\":" << static_cast<int>(seasons->CurSeasonType());
    // Needs a phase as well as a controller, because shown() is dereferenced below.
    if (auto* dayNight = FindInScenes<UI::DayAndNightController>(); dayNight && dayNight->shown())
        out << ",\"dayPhase\":" << static_cast<int>(*dayNight->shown());
    if (auto* weather = FindInScenes<UI::WeatherChange>()) out << ",\"weather\":" << static_cast<int>(weather->w);
    if (UI::PlayClock::HasClock()) out << ",\"playTime\":" << UI::PlayClock::Elapsed();
    out << ",\"WeatherChange\":" << Plume::Security::PlayerPrefsAES::GetLong("WeatherChange", 0) << "}";
    return out.str();
}

}  // namespace app
