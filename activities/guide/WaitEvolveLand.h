#pragma once
// The evolve step's hint, in two modes: first it points at the land tab's button, then, once the
// land tab is open, at the evolve button with a text that says whether the love held covers the
// evolve. The tab panel, the technology dialog, the main board's bars and the love box switch it.
// A scene singleton that exists only while its overlay is open, so every caller tests for it.
#include <optional>

#include "activities/guide/GuideControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/modules/Singleton.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/data/BigInteger.h"
#include "game/data/GameEvent.h"

namespace UI::Guide {

class WaitEvolveLand : public ::Singleton<WaitEvolveLand>, public ::IEventReceiver {
public:
    static constexpr const char* kEnoughTip = "EvolveLand2_EnoughTip";
    static constexpr const char* kNotEnoughTip = "EvolveLand2_NotEnoughTip";

    engine::Ref<GuideControl> guideControl;
    engine::Ref<engine::GameObject> openTabObj;
    engine::Ref<engine::GameObject> evolveTipObj;
    engine::Ref<engine::GameObject> openTabFinger;
    engine::Ref<engine::GameObject> evolveTipFinger;
    engine::Ref<engine::Text> openTabText;
    engine::Ref<engine::Text> evolveTipText;

    // The love box's hint was answered (by its button or the love box's own).
    bool LoveBoxGuide = false;
    // Open-tab mode: the tip points at the tab button; otherwise at the evolve button.
    bool _isOpenTab = true;

    void SwitchTip(bool openTab);
    void HideTip(bool switchState);
    void ShowTipWhenEvolve();
    void HideTipWhenEvolve();
    void ShowTipWhenOpenTab();
    void HideTipWhenOpenTab();
    // The key of the evolve text for the love held now.
    static const char* EvolveTextKey();
    void RefreshEvolveText();

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    static bool LandListShown();
    std::optional<GameClient::Delegate<const BigInteger&>> loveListener_;
};

}  // namespace UI::Guide
