/*
 * Sells a number of hours of coin income for diamonds. SetDiscount picks a card from the table and
 * redraws the tile through Init; without that call the tile shows the content its fields were
 * loaded with. A tap checks the price, takes the diamonds and then adds the coins, all from the
 * same content that Init draws.
 */
#include "game/shop/CardItem.h"

#include "client/analytics/StatEvent.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/ui/Selectable.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/ui/CommonTip.h"
#include "game/data/EconomyHooks.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"

using GameClient::StatEvent;
using Plume::Localization::LocalizedUtil;
using Plume::Localization::StringFormat;

ENGINE_REGISTER_COMPONENT(CardItem, "CardItem");

// The values are hours, rate, price and discounted price. The discounted price is written out and
// not worked out from the rate, so the two must be changed together: 120 at 50 percent off is 60.
// An id outside 1 to 3 costs nothing and gives nothing.
CardItem::CardContent CardItem::MakeCardContent(int32_t id) {
    switch (id) {
        case 1: return {2, 50, 120, 60};
        case 2: return {12, 50, 360, 180};
        case 3: return {24, 50, 720, 360};
        default: return {0, 50, 0, 0};
    }
}

void CardItem::Serialize(engine::Fields& f) {
    f("hoursText", hoursText);
    f("rateText", rateText);
    f("priceText", priceText);
    f("originalPrice", originalPrice);
    f("discountPriceText", discountPriceText);
    f("discountRateText", discountRateText);
    f("discount", discount);
    f("iconImage", iconImage);
    f("IsDiscount", IsDiscount);
    f("Hours", content.Hours);
    f("Rate", content.Rate);
    f("Price", content.Price);
    f("DiscountPrice", content.DiscountPrice);
}

void CardItem::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        engine::Ref<CardItem> self(this);
        button->onClick.AddListener([self] {
            if (CardItem* item = self.get()) item->OnClick();
        });
    }
}

void CardItem::Init() {
    auto set = [](const engine::Ref<engine::Text>& text, const std::string& value) {
        if (text) text->SetText(value);
    };
    set(rateText, std::to_string(content.Rate));
    set(priceText, std::to_string(content.Price));
    set(originalPrice, std::to_string(content.Price));
    set(discountPriceText, std::to_string(content.DiscountPrice));
    set(hoursText, LocalizedUtil::T("DIAMONDITEM_INIT_1", content.Hours));
    set(discountRateText, StringFormat::Format("{0}%OFF", {content.Rate}));
    // The plain price and the discount object are not shown together.
    if (priceText) priceText->gameObject()->SetActive(!IsDiscount);
    if (discount) discount->SetActive(IsDiscount);
    if (iconImage) {
        // The picture is named by the hours, so the 12-hour card takes i_shop_card12.
        iconImage->SetSprite(UI::GameData::GetShopIcon(StringFormat::Format("i_shop_card{0}", {content.Hours})));
        iconImage->SetNativeSize();
    }
}

void CardItem::SetDiscount(int32_t id, bool isdiscount) {
    IsDiscount = isdiscount;
    content = MakeCardContent(id);
    Init();
}

void CardItem::OnClick() {
    UI::GameData* data = UI::GameData::Ins();
    if (!data) return;
    const int32_t cost = TrueCost();
    // One Item serves both the check and the payment, so the price tested is the price taken.
    const UI::Item cardCost = CardCost();
    if (!cardCost.IsEnough()) {
        UI::CommonTip::Show(LocalizedUtil::T("UI_PRODUCEITEM_ONCLICK"));
        return;
    }
    UI::CommonTip::Show(LocalizedUtil::T("UI_ANIMALITEM_BUYCLICK"));
    cardCost.Consume(false);
    // Hours are widened to 64 bits before the product; 12 hours are 43200 s, counted with a gain
    // of 1.
    const UI::BigInteger coins = UI::EconomyHooks::GetEarningByTime(int64_t(content.Hours) * 3600, 1);
    StatEvent::ShopDialog.Trigger(
        GameClient::StatParams{{"商品类型", StringFormat::Format("{0}小时时光卡", {content.Hours})}});
    StatEvent::Diamond.Trigger(GameClient::StatParams{{"消耗时光卡钻石", cost}});
    data->ChangeCoin(coins);
}
