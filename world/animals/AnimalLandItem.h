#pragma once
// A land's section in the main board's animal tab: its name and icon, its payout, how many animals
// it holds against its capacity, and one row per animal kind it sells (magical kinds never).
#include <cstdint>
#include <vector>

#include "client/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "foundation/events/CallBack.h"
#include "game/lands/ILandItem.h"

namespace UI {

class AnimalItem;

class AnimalLandItem : public ILandItem {
public:
    static constexpr float kUnlockedHeight = 163;
    static constexpr float kLockedHeight = 150;

    engine::Ref<engine::Transform> landTransform;
    engine::Ref<engine::GameObject> unlockObj;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> lockIcon;
    engine::Ref<engine::Text> landName;
    engine::Ref<engine::Text> landAnimalNum;
    engine::Ref<engine::Text> lockName;
    engine::Ref<engine::Text> earningText;
    engine::Ref<AnimalItem> animalTemplate;

    void SetInfo(LandInfo* info) override;
    void RefreshInfo() override;
    void SetEarning();
    void landAnimalAmount();
    void RefreshAllItem();
    const std::vector<engine::Ref<AnimalItem>>& rows() const { return _animalItems; }

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;

private:
    // The section's height follows its header and its rows, which stand one under the other.
    void Layout();

    LandInfo* _info = nullptr;
    std::vector<engine::Ref<AnimalItem>> _animalItems;
    bool built_ = false;
    bool listening_ = false;
    GameClient::Delegate<int32_t> peopleListener_;
    CallBack<> refreshListener_;
};

}  // namespace UI
