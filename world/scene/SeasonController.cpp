/*
 * Turns elapsed play time into one of three seasons and applies it to shared materials and the
 * music. Awake and the return from a pause both go through ComputeSeason, which stores the season
 * and passes its zero-based index to ShowSeason. SeasonSon reads that stored season from the
 * singleton, so its answer is as fresh as the last ComputeSeason.
 */
#include "world/scene/SeasonController.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "world/scene/SceneAudio.h"
#include "world/scene/PlayClock.h"

namespace UI {

ENGINE_REGISTER_COMPONENT(UI::SeasonController, "SeasonController");
ENGINE_REGISTER_COMPONENT(UI::SeasonSon, "SeasonSon");

namespace {

// Null for an index outside the list, so a season without an entry is skipped instead of read out
// of bounds.
template <class T>
const T* At(const std::vector<T>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size()) ? &values[index] : nullptr;
}

}  // namespace

// 400000 s gives 400000 / 172800 = 2, then + 1 = 3, Winter; 518400 s gives 3 % 3 = 0, Spring
// again.
SeasonType SeasonController::SeasonOf(int64_t elapsed) {
    if (elapsed < 0) elapsed = 0;
    const int index = static_cast<int>((elapsed / PlayClock::kSeasonSeconds) % 3);
    return static_cast<SeasonType>(index + 1);
}

void SeasonController::Awake() {
    ::Singleton<SeasonController>::Awake();
    // The first-play time must exist before the season is computed from it.
    if (PlayClock::HasClock()) PlayClock::EnsureFirstPlayTime();
    ComputeSeason();
}

void SeasonController::OnApplicationPause(bool paused) {
    if (!paused) ComputeSeason();
}

void SeasonController::ComputeSeason() {
    if (!PlayClock::HasClock()) return;
    int64_t elapsed = PlayClock::Elapsed();
    // A clock that is behind the stored start makes now the new start, so the seasons begin again
    // at spring.
    if (elapsed <= 0) {
        PlayClock::SetFirstPlayTime(PlayClock::Now());
        elapsed = 0;
    }
    cur_season_type = SeasonOf(elapsed);
    ShowSeason(static_cast<int>(cur_season_type) - 1);
}

// A missing material or list entry leaves that material as it was; the others are still changed.
void SeasonController::ShowSeason(int index) {
    auto paint = [index](const engine::MaterialRef& mat, const std::vector<engine::Color>& colors) {
        if (const engine::Color* c = At(colors, index); mat && c) mat->SetColor(*c);
    };
    auto texture = [index](const engine::MaterialRef& mat, const std::vector<std::string>& textures) {
        if (const std::string* t = At(textures, index); mat && t) mat->SetMainTexture(*t);
    };
    paint(grass_mat, colors_grass);
    texture(tree_mat, textures_tree);
    paint(hill_bush_mat, colors_hill_bush);
    texture(ground_mat, textures_ground);
    paint(small_hill_mat, colors_small_hill);

    PlaySceneAudio(index == 2 ? MusicType::Winter : index == 1 ? MusicType::Autumn : MusicType::BgMusic, true);
}

void SeasonController::Serialize(engine::Fields& f) {
    f("grass_mat", grass_mat);
    f("colors_grass", colors_grass);
    f("tree_mat", tree_mat);
    f("textures_tree", textures_tree);
    f("hill_bush_mat", hill_bush_mat);
    f("colors_hill_bush", colors_hill_bush);
    f("ground_mat", ground_mat);
    f("textures_ground", textures_ground);
    f("small_hill_mat", small_hill_mat);
    f("colors_small_hill", colors_small_hill);
}

// This only hides: an object already inactive is left alone, and nothing here shows it again after
// winter.
void SeasonSon::CheckSeason() {
    SeasonController* seasons = SeasonController::Ins();
    if (gameObject()->activeSelf() && seasons && seasons->CurSeasonType() == SeasonType::Winter)
        gameObject()->SetActive(false);
}

}  // namespace UI
