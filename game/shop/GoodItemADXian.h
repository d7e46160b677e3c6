#pragma once
// A video tile with a daily number of uses: five fishing times, or fifty points of the animals'
// interaction power. The uses come back on each new day.
#include <string>

#include "client/core/ClientEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/ItemType.h"

namespace UI {

class GoodItemADXian : public engine::Behaviour {
public:
    ItemType id = ItemType::FishTimes;
    engine::Ref<engine::Text> Count;
    engine::Ref<engine::Text> xgCount;
    // Child 0 is the label.
    engine::Ref<engine::Button> AD;
    std::string strXiangou;

    void Init();
    void AdClick();
    void MianFeiHuoDe();
    void MingTianZaiLai();
    void NewDay(const GameClient::ClientEvent& event, const std::optional<GameClient::EventArgs>& args);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;

private:
    // Whether the reward was paid.
    bool Reward();
    GameClient::EventListener newDay_;
};

}  // namespace UI
