#pragma once
// The park's season: spring, autumn and winter of two play days each. It repaints the shared
// materials of grass, trees, hills and ground and changes the music, when the park opens and each
// time the game comes back from a pause.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/resources/Material.h"
#include "foundation/modules/Singleton.h"

namespace UI {

enum class SeasonType : int { Spring = 1, Autumn = 2, Winter = 3 };

class SeasonController : public ::Singleton<SeasonController> {
public:
    // Per season index: 0 spring, 1 autumn, 2 winter.
    engine::MaterialRef grass_mat;
    std::vector<engine::Color> colors_grass;
    engine::MaterialRef tree_mat;
    std::vector<std::string> textures_tree;
    engine::MaterialRef hill_bush_mat;
    std::vector<engine::Color> colors_hill_bush;
    engine::MaterialRef ground_mat;
    std::vector<std::string> textures_ground;
    engine::MaterialRef small_hill_mat;
    std::vector<engine::Color> colors_small_hill;

    SeasonType cur_season_type = SeasonType::Spring;
    SeasonType CurSeasonType() const { return cur_season_type; }

    // The season of an elapsed play time (not negative).
    static SeasonType SeasonOf(int64_t elapsed);

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void Serialize(engine::Fields& f) override;

    // Computes the season from the play clock and shows it; nothing without the clock.
    void ComputeSeason();

private:
    void ShowSeason(int index);
};

// A scene object that hides itself in winter when asked.
class SeasonSon : public engine::Behaviour {
public:
    void CheckSeason();
};

}  // namespace UI
