#pragma once
// The fishing screen of a map area's fishing point: the world camera looks through the point's
// fishing camera while it is open. A tap casts the swinging hook (one fishing time), and after the
// bite keeps the float near the fish marker; a first visit explains the game and guides the first
// cast and reel-in.
#include "foundation/ui/tweeners/EventDelegate.h"
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/UIBehaviour.h"
#include "minigames/fishing/FishMod.h"

namespace UI {

class ThrowHook;
class FishManager;
class FishFloat;

class FishingBoard : public PlumeUI::SingleUiBehaviour<FishingBoard>, public ::IEventReceiver {
public:
    // The template's buttons, by method name.
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
    static constexpr const char* kTemplate = "UI/FishingBoard";

    MapArea mapArea = 0;
    engine::Ref<engine::GameObject> questionMark;
    engine::Ref<ThrowHook> throwHook;
    engine::Ref<FishManager> fishManager;
    engine::Ref<FishFloat> fishFloat;
    engine::Ref<engine::GameObject> knobObj;
    engine::Ref<engine::Animator> fishingRod;
    int32_t _fishingGuideStep = 0;
    engine::Ref<engine::ParticleSystem> waitPs;
    engine::Ref<engine::ParticleSystem> hookPs;
    engine::Ref<engine::ParticleSystem> getPs;

    // Opens the screen as a new page of the root stack.
    static void Show(MapArea mapArea);

    void OnUIShowArgs(MapArea area);
    PLUMEUI_SHOW_ARGS(FishingBoard)
    void OnUIClose() override;

    void OnFishingClick();
    void OnQuestionClick();
    void OnBackBtnClick();
    void ShowFishGuide(int step);
    void HideFishGuide(int step);
    // The catch or loss dialog closed: swing the hook again.
    void OnBackContinueFishing();
    void RobThrowTween();
    void RobWaitTween();
    void RobFishingTween();
    void RobBackTween();

    void Awake() override;
    void Serialize(engine::Fields& f) override;

private:
    void PlayKnobTween();
    void Rod(const char* state);
    engine::Routine HideHookSoon();
    engine::Tweener knob_;
    bool shown_ = false;
};

}  // namespace UI
