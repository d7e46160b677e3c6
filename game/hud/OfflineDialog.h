#pragma once
// The income of the time away: the coins and love earned while the game was closed, up to the cap,
// collected once, plainly or ten times over for a rewarded video.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/data/BigInteger.h"

namespace UI {

class OfflineDialog : public PlumeUI::UIBehaviour, public IEventReceiver {
public:
    static constexpr const char* kTemplate = "UI/OfflineDialog";
    // The base cap of the time away, before the offline-time technology.
    static constexpr int64_t kBaseMaxOfflineSeconds = 7200;
    // Offline time pays a fifth of the running rate.
    static constexpr double kOfflineGain = 0.2;
    static constexpr int kVideoFactor = 10;

    // The cap of the time away in seconds.
    static int64_t MaxOfflineTime();
    // Overlays the dialog (over the dim background) for `offlineTime` seconds away.
    static void Show(int64_t offlineTime);

    engine::Ref<engine::Text> totalCoinText;
    engine::Ref<engine::Text> totalLoveText;
    engine::Ref<engine::Text> offLineTimeText;
    engine::Ref<engine::Text> maxTimeText;
    engine::Ref<engine::Button> aDButton;
    engine::Ref<engine::Button> normalButton;
    engine::Ref<engine::GameObject> closeBtn;
    engine::Ref<engine::Slider> timeProgress;
    engine::Ref<engine::Transform> launchPoint1;
    engine::Ref<engine::Transform> launchPoint2;
    float delayTime = 2.0f;

    void OnUIShowArgs(int64_t offlineTime);
    PLUMEUI_SHOW_ARGS(OfflineDialog)
    // The plain collect.
    void Click();
    // The video collect.
    void DoubleClick();

    const BigInteger& coins() const { return coins_; }
    const BigInteger& love() const { return love_; }
    bool claimed() const { return claimed_; }

    void OnDestroy() override;
    // Closed without a collect: the absence is declined.
    void OnUIClose() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    void Grant(const BigInteger& coins, const BigInteger& love);
    // Both collect buttons stop reacting.
    void EndClaims();

    BigInteger coins_;
    BigInteger love_;
    bool claimed_ = false;
};

}  // namespace UI
