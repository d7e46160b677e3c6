#pragma once
// The tutorial module: leads a new player through 29 numbered steps of the first play. Each step is
// one overlay on the root dialog stack; the game's own buttons and dialogs report that the player did
// what the step asks (HideGuide, NextGuide) and the module shows the next one. It keeps only the
// current step ("GuideInfo"); whether the tutorial is finished is GameData::IsGuideDone, which every
// caller tests first, because the game data adds this module only while the tutorial runs.
#include <memory>
#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/modules/BaseMod.h"
#include "game/data/GameEvent.h"

namespace PlumeUI {
struct UIGroup;
}

namespace UI {

class AnimalAI;

enum class GuideStep {
    UnlockLand = 1, UnlockDialog = 2, UpLand = 3, UpLandTip1 = 4, UpLandTip2 = 5, WaitCoin = 6, BuyAnimal = 7,
    BuyAnimal1 = 8, BuyAnimalTip1 = 9, BuyAnimalTip2 = 10, UpLandTo5 = 11, GiftBox = 12, GiftBox1 = 13,
    UnlockLand2 = 14, UnlockDialog2 = 15, BuyAnimal2Tip = 16, BuyAnimal2 = 17, BuyAnimal3 = 18, AnimalLove = 19,
    AnimalLoveTip1 = 20, AnimalLoveTip2 = 21, EvolveLand = 22, EvolveLand1 = 23, EvolveLandTip = 24,
    EvolveLand2 = 25, OpenProduce = 26, CloseProduce = 27, UnlockLand3Tip = 28, CompleteGuide = 29,
};

class GuideMod : public BaseMod<GuideMod> {
public:
    static constexpr const char* kSaveKey = "GuideInfo";
    static constexpr const char* kLoveBoxTip = "Guide/LoveBoxTip";
    static constexpr const char* kLoveBoxRoutine = "LoveBoxGuide";
    static constexpr const char* kShowRoutine = "DoUpdateGuide";
    static constexpr int kFirstStep = 1;
    static constexpr int kLastStep = 29;
    // Coins that end the coin-waiting step, and the coins given when the gift step is skipped.
    static constexpr int kWaitCoins = 500;
    static constexpr int kSkippedGiftCoins = 5000;

    // The step being shown or awaited; saved.
    GuideStep CurrentGuide = GuideStep::UnlockLand;
    // The first animal placed while the tutorial runs (the animal spawner offers it); never cleared.
    static inline engine::Ref<AnimalAI> GuideAnimal;

    // The member name of a step ("GiftBox"); empty outside 1..29.
    static std::string StepName(GuideStep step);
    // The overlay of a step: "Guide/12GiftBox".
    static std::string OverlayPath(GuideStep step);

    void Load() override;
    void Save() override;
    void OnDestroy() override;

    // Starts or resumes the tutorial once loading is done: locks the camera, maps and sets up the
    // saved step and those before it, and shows the current one.
    void StartGuide();
    // The restart mapping, then the set-up of every step up to the current one.
    void InitAllGuide();
    // The set-up of one step, once a run.
    void InitGuide(GuideStep step);
    void ShowGuide();
    // Ends `step` when it is the one shown, moving on after `nextTime` seconds unless negative.
    void HideGuide(GuideStep step, float nextTime);
    // Goes to the next step, saves it at once and shows it after `wait` seconds.
    void NextGuide(float wait);
    void StopLoveBoxGuide();
    // Subscriber of the land upgrades: level 2 ends step 3, level 5 ends step 11.
    void UpgradeGuide(int32_t level);
    // A purchase of a kind already owned: no earning-up dialog follows, so the purchase step is
    // carried on as a restart would (8 on to 9, 18 shown again).
    void OwnedKindBought();
    // The tutorial waits for the production tab: at EvolveLand2 with no step overlay shown.
    bool ToOpenProduce() const { return CurrentGuide == GuideStep::EvolveLand2 && !_showing; }

    // The current step's overlay is open.
    bool showing() const { return _showing && !overlay_.expired(); }
    const std::set<GuideStep>& initList() const { return _initList; }
    // The love-box hint's group, while it is open.
    std::weak_ptr<PlumeUI::UIGroup> loveBoxTip;

private:
    engine::Routine DoUpdateGuide(float waitTime);
    engine::Routine LoveBoxGuide();
    engine::Routine CarryOnAfterPurchase();
    // Closes the shown step's overlay (its own group, whatever lies above it).
    void CloseOverlay();
    void SaveNow();

    std::set<GuideStep> _initList;
    bool _showing = false;
    bool started_ = false;
    std::weak_ptr<PlumeUI::UIGroup> overlay_;
    int loadingDoneListener_ = 0;
    GameClient::Delegate<int32_t> upgradeListener_;
};

}  // namespace UI
