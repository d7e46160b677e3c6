#pragma once
// The Santa surprise: one of diamonds, coins or love, half of it taken at once or all of it after a
// rewarded video. It pays once: later taps do nothing (nor close what lies beneath), and a video
// answered after the dialog closed pays nothing.
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/data/BigInteger.h"

namespace UI {

class ShengdanlaotouDialog : public PlumeUI::UIBehaviour, public ::IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/ShengdanlaotouDialog";
    static constexpr int64_t kCoinSeconds = 1200;
    static constexpr int64_t kLoveSecondsPerBox = 3000;

    int val = 0;  // 0 diamonds, 1 coins, 2 love
    BigInteger _amount;
    engine::SpriteRef diamond, coin, love;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> num;

    static void Show();
    void OnUIShow(const PlumeUI::UIArgs& args) override;
    void OnUIClose() override;
    // Takes half.
    void Click();
    // A rewarded video, then takes all.
    void AdClick();
    void Back();

    // Whether the surprise was paid (or the dialog closed): nothing more happens.
    bool Done() const { return done_; }

    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
    void Serialize(engine::Fields& f) override;

private:
    void Take(bool all);
    void Close();

    bool done_ = true;
};

}  // namespace UI
