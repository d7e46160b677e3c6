#pragma once
// The coin counter of the top bar: the total, a floating "+N" on every gain, and the earning rate.
#include <optional>

#include "client/core/ClientEvent.h"
#include "client/core/Delegate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/data/BigInteger.h"

namespace UI {

class CurrentCoin : public engine::Behaviour {
public:
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Text> addText;
    engine::Ref<engine::Text> earningPer;

    void CoinChange(const BigInteger& amount, const BigInteger& changeVal);
    void EarningChange(const GameClient::ClientEvent& event, const std::optional<GameClient::EventArgs>& args);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(engine::Fields& f) override;

private:
    engine::Ref<engine::ContentSizeFitter> _amountContentSize;
    GameClient::Delegate<const BigInteger&, const BigInteger&> coinListener_;
    GameClient::EventListener earningListener_;
};

}  // namespace UI
