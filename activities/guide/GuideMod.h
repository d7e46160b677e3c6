#pragma once
// The tutorial module. The game data adds it to its own object while the tutorial is not finished;
// the steps themselves come with the tutorial, so until then it stays at its first step, UnlockLand,
// and ending or advancing a step changes nothing.
#include "foundation/modules/BaseMod.h"

namespace UI {

enum class GuideStep {
    UnlockLand = 1, UnlockDialog = 2, UpLand = 3, UpLandTip1 = 4, UpLandTip2 = 5, WaitCoin = 6, BuyAnimal = 7,
    BuyAnimal1 = 8, BuyAnimalTip1 = 9, BuyAnimalTip2 = 10, UpLandTo5 = 11, GiftBox = 12, GiftBox1 = 13,
    UnlockLand2 = 14, UnlockDialog2 = 15, BuyAnimal2Tip = 16, BuyAnimal2 = 17, BuyAnimal3 = 18, AnimalLove = 19,
    AnimalLoveTip1 = 20, AnimalLoveTip2 = 21, EvolveLand = 22, EvolveLand1 = 23, EvolveLandTip = 24,
    EvolveLand2 = 25, OpenProduce = 26, CloseProduce = 27, UnlockLand3Tip = 28, CompleteGuide = 29,
};

class GuideMod : public BaseMod<GuideMod> {
public:
    GuideStep CurrentGuide = GuideStep::UnlockLand;

    void Load() override;
    void Save() override {}
    void OnDestroy() override;
    // Starts or resumes the tutorial once the main board is shown.
    void StartGuide() {}
    // Ends `step` when it is the one shown, moving on after `nextTime` seconds unless negative.
    void HideGuide(GuideStep step, float nextTime) {
        (void)step;
        (void)nextTime;
    }
    void NextGuide(float wait) { (void)wait; }
    void StopLoveBoxGuide() {}
    // The tutorial waits for the production tab: at EvolveLand2 with no step overlay shown.
    bool ToOpenProduce() const { return false; }

private:
    int loadingDoneListener_ = 0;
};

}  // namespace UI
