#pragma once
// The pairs game's screen: the 30-second clock (it starts with the first card and stands while the
// rules tip is open), the rules tip (open by itself on the first game), the win title and the prize
// panel with its video for a second prize. The board is the CardsController below it.
//
// Two prizes at most: the video button is off while its video runs, and a video answered after the
// second draw or after the screen closed grants nothing.
#include "client/core/ClientEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "minigames/flipcard/Gamestate.h"

namespace UI {

class CardsController;

class FanPaiGameDialog : public PlumeUI::UIBehaviour, public ::IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/FanPaiGameDialog";
    static constexpr float kTime = 30;

    float time = kTime;
    engine::Ref<engine::Image> TimePer;
    Gamestate gamestate = Gamestate::Pause;
    engine::Ref<engine::GameObject> GetDialog;
    engine::Ref<engine::GameObject> ADButton;
    engine::Ref<engine::GameObject> Tip;
    engine::Ref<engine::Text> RewardName;
    engine::Ref<engine::Image> RewardIamge;
    engine::Ref<engine::Transform> t1;
    engine::Ref<engine::GameObject> title;
    engine::Ref<engine::GameObject> g1, g2;
    engine::Ref<engine::GameObject> coin, diamond, love;
    engine::Ref<engine::Text> rewardCount;
    engine::Ref<CardsController> board;

    static void Show();
    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void OnUIClose() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnButtonTipClick();
    void ADReWwardAgain();
    void Back();

    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
    void Serialize(engine::Fields& f) override;

private:
    void FanpaiFirst();
    void FanpaiWin();
    void FanpaiGetReWard(const GameClient::EventArgs& args);
    void SizeBar();
    void Listen(bool on);
    engine::Routine Clock();
    engine::Routine WinTitle();

    GameClient::EventListener firstListener_, winListener_, rewardListener_;
    bool listening_ = false;
    bool closed_ = true;
    bool videoPending_ = false;
    int lastDraw_ = -1;
};

}  // namespace UI
