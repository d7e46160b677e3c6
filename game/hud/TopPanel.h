/*
 * Binds four optional text fields to four change notices, with one stored delegate for each.
 */
#pragma once
// The rest of the top bar: love, power, diamonds and the animals against the lands' capacity.
#include <cstdint>

#include "client/core/Delegate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/data/BigInteger.h"

namespace UI {

class TopPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> peopleText;
    engine::Ref<engine::Text> loveText;
    engine::Ref<engine::Text> powerText;
    engine::Ref<engine::Text> diamondText;

    // The handlers take the whole new amount, not the difference.
    void LoveChange(const BigInteger& total);
    void PowerChange(int32_t total);
    void DiamondChange(int32_t total);
    void PeopleChange(int32_t count);

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;

private:
    // OnEnable overwrites these and OnDisable removes them, so the two must alternate; a second
    // enable in between would lose the delegates already added.
    GameClient::Delegate<int32_t> peopleListener_;
    GameClient::Delegate<const BigInteger&> loveListener_;
    GameClient::Delegate<int32_t> powerListener_;
    GameClient::Delegate<int32_t> diamondListener_;
};

}  // namespace UI
