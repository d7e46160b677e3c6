#pragma once
// The insect game: every second one grass tile stirs for 0.7 s; tapping it then catches its insect
// and flies a star to the next of ten glass slots. Ten catches within 17 s win the prize stage, four
// jars over the prize row, one draw a tap (a second after a video). The clock starts at once and
// stands while the rules tip is open; running out opens the time-out screen.
//
// Two prizes at most: the video is offered after the first draw only, is off while it runs, and a
// video answered after the second draw or after the screen closed opens no jar.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/resources/Material.h"
#include "engine/resources/Sprite.h"
#include "engine/tween/AnimationCurve.h"
#include "foundation/ui/tweeners/UITweener.h"  // the curves' template form
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "minigames/flipcard/Gamestate.h"
#include "minigames/points/LittleGamePrize.h"

namespace UI {

class BuWangAction;
class StarMove;
class WaveAction;

class BuChongGameDialog : public PlumeUI::UIBehaviour, public ::IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/BuChongGameDialog";
    static constexpr float kTime = 17;
    static constexpr float kStir = 0.7f;
    static constexpr int kCatches = 10;

    engine::Ref<engine::GameObject> coin, diamond, love;
    engine::Ref<engine::Text> rewardCount;
    engine::Ref<engine::Transform> PGrass;
    engine::Ref<engine::Transform> PGlass;
    engine::MaterialRef grassAnim1, grassAnim2, grassAnim3;
    engine::Ref<engine::Image> TimePer;
    engine::Ref<StarMove> star;
    engine::Ref<WaveAction> waveAction;
    engine::Ref<BuWangAction> buwang;
    engine::Ref<engine::GameObject> GetDialog;
    engine::Ref<engine::Text> RewardName;
    engine::Ref<engine::GameObject> ADButton;
    engine::Ref<engine::GameObject> Tip;
    engine::Ref<engine::Transform> T1;
    engine::Ref<engine::Image> RewardIamge;
    engine::Ref<engine::GameObject> title, g1, g2;
    engine::Ref<engine::Image> parPinz;
    engine::SpriteRef pz1, pz2;
    engine::AnimationCurve Creturn, CGrassBu;
    std::vector<engine::SpriteRef> main3;

    bool canclick = false;
    float time = kTime;
    std::vector<engine::Ref<engine::Image>> Grass;
    int num = 0;
    engine::SpriteRef tsprite;
    std::string reward;
    int index = 0;
    int ind = 1;

    // The prize stage's sources (main1 to main4), row (t1 to t4), weights and handbook flight.
    LittleGamePrize prize{LittlePrizeGame{{2}, false}};

    Gamestate GameState() const { return gameState_; }
    void SetGameState(Gamestate state) { gameState_ = state; }

    static void Show();
    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void OnUIClose() override;
    void OnDisable() override;
    void OnDestroy() override;

    // A catch on `tile`.
    void GetOne(engine::Transform* tile);
    // The draw of jar i (0..3).
    void GerReward(int jar);
    void FanpaiGetReWard();
    void WinBoard();
    void OnButtonTipClick();
    void ADReWwardAgain();
    void Back();
    void Back2() { Back(); }

    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
    void Serialize(engine::Fields& f) override;

private:
    engine::Routine Tiles();
    engine::Routine Clock();
    engine::Routine Win();
    void SizeBar();
    engine::Transform* Glass(int i) const;

    Gamestate gameState_ = Gamestate::Pause;
    bool closed_ = true;
    bool videoPending_ = false;
};

}  // namespace UI
