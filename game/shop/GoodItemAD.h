#pragma once
// A video tile of coins, love or diamonds. It rests for its type's ad cool-down after each video,
// the same rest as the world's gift boxes, and shows the time left; a cool-down over for more than
// 4 s no longer changes its look, so it stops refreshing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/BigInteger.h"
#include "game/data/ItemType.h"

namespace UI {

class GoodItemAD : public engine::Behaviour {
public:
    ItemType id = ItemType::Coin;
    engine::Ref<engine::Text> Count;
    // Child 0 is the video icon, child 1 the label.
    engine::Ref<engine::Button> AD;
    BigInteger _amount;
    bool shouldInit = true;

    // Refreshes the amount and the look.
    void Init();
    void AdClick();
    void StateEvent(bool enter);

    void Awake() override;
    void Start() override;
    void Serialize(engine::Fields& f) override;

private:
    void ShowReady();
    void ShowCooling(int64_t left);
    // Whether the reward was paid.
    bool Reward();
};

// Looks shared by the video buttons of the ad goods.
struct AdButtonLook {
    static void Set(engine::Button* button, bool ready);
    static engine::Text* Label(engine::Button* button, int child);
    static engine::GameObject* Child(engine::Button* button, int child);
};

}  // namespace UI
