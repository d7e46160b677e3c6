#pragma once
// The catch dialog: the landed fish (the player's very first catch is swapped for a golden one),
// its rolled length and its reward, paid once as it opens; a rare catch (above five stars) offers a
// video that pays the same reward again. It records the catch in the handbook and tells the task
// tracker; closing it lets the fishing screen cast again.
#include "foundation/ui/tweeners/EventDelegate.h"
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIBehaviour.h"
#include "game/data/BigInteger.h"
#include "minigames/fishing/FishMod.h"

namespace UI {

class FishGetDialog : public PlumeUI::UIBehaviour, public ::IEventReceiver {
public:
    // The template's buttons, by method name.
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;
    static constexpr const char* kTemplate = "UI/FishGetDialog";

    // What a catch pays: diamonds, coins, love or golden keys.
    struct Reward {
        UI::AwardType type = UI::AwardType::Diamond;
        BigInteger amount;
    };
    // The reward of `fish` at `length`. Diamonds run from the whole MinValue at the shortest length to
    // the whole MaxValue at the longest; coins and love are MinValue seconds of income, plus for a
    // Fish up to MaxValue - MinValue more by length; keys are the whole MinValue. A range without
    // length (MaxLength not above MinLength) pays as at the longest.
    static Reward ComputeReward(const FishData& fish, float length);

    FishDataPtr _fishData;
    float randomLength = 0;
    MapArea mapArea = 0;
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<engine::Text> lengthLabel;
    engine::Ref<engine::Text> prizeLabel;
    engine::Ref<engine::Text> goldkey;
    engine::Ref<engine::Image> fishIcon;
    engine::Ref<engine::GameObject> QualityObj;
    engine::Ref<engine::GameObject> Price;
    engine::Ref<engine::GameObject> heartObj;
    engine::Ref<engine::GameObject> diamondObj;
    engine::Ref<engine::GameObject> coinObj;
    engine::Ref<engine::GameObject> goldObj;
    engine::Ref<engine::Button> doubleBtn;

    static void Show(FishDataPtr fishData, MapArea mapArea);
    void OnUIShowArgs(FishDataPtr fishData, MapArea mapArea);
    PLUMEUI_SHOW_ARGS(FishGetDialog)
    void OnUIClose() override;
    // The video button: one more payment per completed video.
    void GetAgain();
    void Back();

    void Serialize(engine::Fields& f) override;

private:
    // Pays the reward; with `labels` also writes the prize labels.
    void SendReward(bool labels);
    bool closed_ = false;
};

}  // namespace UI
