#pragma once
// One animal kind's row in a land's section of the animal tab: whether the kind is sold yet, what
// an animal earns, how many are owned, the price, and the buy and replace buttons.
#include <cstdint>

#include "client/core/ClientEvent.h"
#include "client/core/Delegate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/tweeners/EventDelegate.h"
#include "game/data/BigInteger.h"

namespace UI {

class AnimalInfo;
class LandInfo;

class AnimalItem : public engine::Behaviour, public IEventReceiver {
public:
    engine::Ref<engine::GameObject> unlockObj;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::GameObject> upBtn;
    engine::Ref<engine::GameObject> maxBtn;
    engine::Ref<engine::GameObject> replacementBtn;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> btnBg;
    engine::Ref<engine::Text> animalName;
    engine::Ref<engine::Text> gainText;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Text> lockNeed;
    engine::Ref<engine::Text> buyCostText;

    int32_t cur_own_num = 0;
    int32_t cur_evoLevel_max_num = 0;

    // The gain line's percent: the base animal gain times 100.
    static float GainPercent();
    void SetInfo(AnimalInfo* kind, LandInfo* land);
    void RefreshInfo();
    void SetAnimalCost();
    void CoinChange();
    void BuyActionAnim(bool purchase);
    void BuyClick();
    void OnReplaceBtnClick();

    AnimalInfo* info() const { return _info; }
    bool unlocked() const { return _isUnlock; }
    const BigInteger& animalCost() const { return _animalCost; }

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;
    bool OnEventDelegate(const std::string& method, const std::vector<std::string>& parameters) override;

private:
    AnimalInfo* _info = nullptr;
    LandInfo* _landInfo = nullptr;
    BigInteger _animalCost;
    bool _isUnlock = false;
    bool listening_ = false;
    GameClient::EventListener finListener_;
    GameClient::Delegate<> costListener_;
    GameClient::Delegate<const BigInteger&, const BigInteger&> coinListener_;
};

}  // namespace UI
