#pragma once
// The lucky reels' screen: the day's plays left, the start button (free for the day's first play, a
// rewarded video after), the three reels, and the scoring once all three have stopped.
//
// One spin at a time: a start is refused while a spin or its video is pending, a video answered after
// the dialog closed starts nothing, and a spin whose dialog closes before its reels stop pays its
// drawn result at the close.
#include "client/core/ClientEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/data/BigInteger.h"
#include "game/data/ItemType.h"
#include "minigames/lucky/CardController.h"

namespace UI {

class LuckyGameInACDialog : public PlumeUI::UIBehaviour, public ::IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/LuckyGameInACDialog";
    static constexpr const char* kWinSound = "Audio/winLucky";
    static constexpr float kSpinTime = 3;
    static constexpr int kCircles = 40;

    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

    engine::Ref<engine::Text> DailyTimes;
    engine::Ref<engine::Button> btnStart;
    engine::Ref<engine::Text> BtnText;
    engine::Ref<engine::GameObject> ad;
    engine::Ref<CardController> cardController;
    engine::Ref<engine::ParticleSystem> ps;

    ItemType t1 = ItemType::Coin, t2 = ItemType::Coin, t3 = ItemType::Coin;
    int round = 0;

    static void Show();
    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void OnUIClose() override;
    void OnDestroy() override;
    void Init();
    void StartCardScrolFree();
    void Back();

    // Whether a spin (or the video before it) is under way.
    bool Busy() const { return spinning_ || videoPending_; }

    // What three symbols pay: the type and the level (3 of a kind, 2 a pair, 1 none), by the
    // reels' order: a pair with the first reel's symbol first, then the last two.
    static void Score(ItemType a, ItemType b, ItemType c, ItemType& type, int& level);

    void Serialize(engine::Fields& f) override;

private:
    void Spin();
    void OnReelStopped();
    // Grants the spin's result once; returns the amount.
    BigInteger Pay(ItemType& type, int& level);
    engine::Routine CountDown();
    engine::Routine ShowReward(double delay, ItemType type, BigInteger amount);
    void Listen(bool on);

    GameClient::EventListener listener_;
    bool listening_ = false;
    bool closed_ = true;
    bool spinning_ = false;
    bool videoPending_ = false;
};

}  // namespace UI
