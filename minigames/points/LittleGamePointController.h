#pragma once
// The world's mini-game buttons: the flip-card button (game 1), the insect button (game 2) and,
// during the festival, the candy and Santa pair. Each pops up over a random usable spawn point (one
// whose related object is active) for `kShowTime` seconds and comes back `kWaitTime` seconds after it
// left; the countdown of games 1 and 2 stands still while their button is up, and again while their
// game is open. The countdowns are kept in the encrypted store with the time they were saved, so the
// time away counts down too.
#include <string_view>
#include <vector>

#include "client/core/ClientEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "foundation/modules/Singleton.h"

namespace UI {

class LittleGamePointController : public ::Singleton<LittleGamePointController> {
public:
    static constexpr const char* kTemplates[4] = {"UI/LittleGameBtn", "UI/LittleGame2Btn", "UI/CandyBtn",
                                                  "UI/TreasureBtn"};
    static constexpr std::string_view kTimeKeys[3] = {"LittleGamePointControllertime",
                                                      "LittleGamePointControllertime2",
                                                      "LittleGamePointControllertime3"};
    static constexpr std::string_view kLastTimeKeys[3] = {"LittleGamePointControllerlasttime",
                                                          "LittleGamePointControllerlasttime2",
                                                          "LittleGamePointControllerlasttime3"};
    static constexpr double kGuideDelay = 5;

    engine::Ref<engine::GameObject> game1Points;
    engine::Ref<engine::GameObject> game2Points;
    std::vector<engine::Ref<engine::Transform>> game1Trans, game2Trans, game3Trans;
    engine::Ref<engine::GameObject> littleGame1Btn, littleGame2Btn, littleGame3Btn, littleGame4Btn;

    float time = 0, time2 = 0, time3 = 0;
    float showtime = 0, showtime2 = 0, showtime3 = 0;
    bool isbtnshow = false, isbtnshow2 = false, isbtnshow3 = false;
    engine::Vector3 target, target2, target3, target4;
    int time1scale = 1, time2scale = 1;

    // The points of a list whose related object is active now, in list order.
    static std::vector<engine::Transform*> Eligible(const std::vector<engine::Ref<engine::Transform>>& points);

    // Writes the three countdowns with the game clock's time; without the clock nothing is written.
    void Save();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool) override { Save(); }
    void OnApplicationPause(bool) override { Save(); }
    void OnApplicationQuit() override { Save(); }

    void Serialize(engine::Fields& f) override;

private:
    void Load();
    void CollectPoints();
    void MakeButtons();
    // One frame of game 1 or 2; false when a countdown fired with no usable point (the frame ends).
    bool StepGame(int game, float dt);
    bool StepFestival(float dt);
    void Place(engine::GameObject* button, const engine::Vector3& point, bool shown, const engine::Vector3& away);
    void Listen(bool on);
    engine::Routine Guide(int game);

    GameClient::EventListener scaleListener_, fanpaiListener_, buchongListener_;
    bool listening_ = false;
};

}  // namespace UI
