#pragma once
// A time-card tile of the shop: some hours of every land's income at once, paid in diamonds, at half
// price on the day it is on discount.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/data/Item.h"

class CardItem : public engine::Behaviour {
public:
    struct CardContent {
        int32_t Hours = 0;
        int32_t Rate = 50;
        int32_t Price = 0;
        int32_t DiscountPrice = 0;
    };
    // The card table: 1 is 2 hours, 2 is 12 hours, 3 is 24 hours; another id is an empty card.
    static CardContent MakeCardContent(int32_t id);

    engine::Ref<engine::Text> hoursText;
    engine::Ref<engine::Text> rateText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> originalPrice;
    engine::Ref<engine::Text> discountPriceText;
    engine::Ref<engine::Text> discountRateText;
    engine::Ref<engine::GameObject> discount;
    engine::Ref<engine::Image> iconImage;
    bool IsDiscount = false;
    CardContent content;

    // Diamonds to pay: the discounted price on the card's discount day.
    int32_t TrueCost() const { return IsDiscount ? content.DiscountPrice : content.Price; }
    UI::Item CardCost() const { return UI::Item(UI::ItemType::Diamond, TrueCost()); }

    void Init();
    void SetDiscount(int32_t id, bool isdiscount);
    void OnClick();

    void Awake() override;
    void Start() override { Init(); }
    void Serialize(engine::Fields& f) override;
};
