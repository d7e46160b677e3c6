#pragma once
// The screen button that opens the gift-box dialog: over a world box, or (autoInit) as the main
// board's ad button, which offers a type out of its cool-down (its own first, then coins, love,
// diamonds) and hides while all three rest.
#include <optional>

#include "client/core/ClientEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/data/ItemType.h"

namespace UI {

class GiftBtn : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> coinIcon;
    engine::Ref<engine::GameObject> diamondIcon;
    engine::Ref<engine::GameObject> loveIcon;
    ItemType giftType = ItemType::Coin;
    bool autoInit = false;

    // Remembers the type and shows its icon.
    void InitType(ItemType type);
    void OnClick();
    // The stand-alone button's type: giftType when it is out of its cool-down, else the first of
    // coins, love and diamonds that is; none while all rest.
    std::optional<ItemType> FreeType() const;
    ItemType type() const { return _type; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& f) override;

private:
    void AdCdChange(const GameClient::ClientEvent& event, const std::optional<GameClient::EventArgs>& args);
    // The stand-alone button: the type it offers, shown while one is free.
    void Refresh();

    ItemType _type = ItemType::Coin;
    GameClient::EventListener listener_;
    bool listening_ = false;
};

}  // namespace UI
