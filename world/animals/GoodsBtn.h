#pragma once
// The food selector of the feeding game: plain food (always there), a fruit of the handbook's stock
// or a can (five for 10 diamonds). It charges each throw when the throw is over: the food's power,
// the fruit or can used, the feeding count (and an interstitial every few throws), and on a hit it
// raises the animal's likability by the food's strength times how small the aim circle was.
#include <string>
#include <vector>

#include "client/core/ClientEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/tweeners/EventDelegate.h"

namespace UI {

class Throw;

class GoodsBtn : public engine::Behaviour, public ::IEventReceiver {
public:
    // How far the chosen button slides out of the row, and how long it takes.
    static constexpr float kSlide = 60;
    static constexpr float kSlideTime = 0.3f;
    static constexpr int32_t kCanPrice = 10;
    static constexpr int32_t kCansBought = 5;

    engine::Ref<engine::GameObject> goods1;
    engine::Ref<engine::GameObject> goods2;
    engine::Ref<engine::GameObject> goods3;
    engine::Ref<engine::GameObject> last;
    engine::Ref<UI::Throw> Throw;
    // The food kind chosen: 1 plain, 2 fruit, 3 can (the "FeedData" row).
    int index = 1;
    engine::Ref<engine::GameObject> go;
    engine::Ref<engine::GameObject> guideAnim;
    // The handbook number of the fruit loaded.
    int no = 0;
    bool isthrow = false;
    engine::Ref<engine::Text> fruit;
    engine::Ref<engine::Text> guantou;
    engine::Ref<engine::Transform> circle;

    void Click(engine::GameObject* button);
    void GetGuantou();
    void Back();

    // The likability a hit gives with the aim circle at `scale`: the food's strength times how far
    // the circle has shrunk, whole points only. A scale outside 0..1 counts as its nearer end.
    static int Gain(float scale, int favorability);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    void OnNiceThrow();
    void OnAlreadyThrow();
    // The picture of a button's first child for the food.
    void PictureOf(engine::GameObject* button);
    void ShowCount(engine::Text* text, int32_t count);
    // The chosen food's "FeedData" row: (power, favorability); (0, 0) when missing.
    std::pair<int32_t, int32_t> FoodRow() const;

    GameClient::EventListener niceListener_;
    GameClient::EventListener throwListener_;
};

}  // namespace UI
