/*
 * Fills a shop list cell from a store product and sells it. UpdateCell hands the product to Init,
 * which derives diamonds, IsDiscount and isFree from it and draws the cell; OnClickBuy relies on
 * those values. A free product goes to a video and GetDiamonds, a priced one to the product's
 * purchase call, whose goods go to IAPModule. While a purchase waits, busy_ turns taps away until
 * the answer or FreeAfterTimeout clears it.
 */
#include "game/shop/DiamondItem.h"

#include "client/analytics/StatEvent.h"
#include "client/purchase/IAPModule.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "engine/ui/Selectable.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/ui/CommonTip.h"
#include "game/data/GameData.h"
#include "game/data/Utils.h"

using GameClient::IAPModule;
using GameClient::IAPProduct;
using GameClient::StatEvent;
using Plume::Data::Json::JArrayPtr;
using Plume::Localization::LanguageEnum;
using Plume::Localization::Localization;
using Plume::Localization::LocalizedUtil;
using Plume::Localization::StringFormat;

ENGINE_REGISTER_COMPONENT(DiamondItem, "DiamondItem");

namespace {

bool IsZh() { return Localization::Language() == LanguageEnum::zh; }
// A price in the culture's default form: "6", "0.99".
std::string Number(float value) { return StringFormat::Format("{0}", {value}); }
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}
void Show(const engine::Ref<engine::Text>& text, bool shown) {
    if (text) text->gameObject()->SetActive(shown);
}

}  // namespace

void DiamondItem::Serialize(engine::Fields& f) {
    f("goodsCountText", goodsCountText);
    f("goodsNameText", goodsNameText);
    f("priceText", priceText);
    f("originalprice", originalprice);
    f("discountRateText", discountRateText);
    f("discountPriceText", discountPriceText);
    f("itemIcon", itemIcon);
    f("WatchAD", WatchAD);
    f("CardDiamondIcon", CardDiamondIcon);
    f("discountObj", discountObj);
}

void DiamondItem::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        engine::Ref<DiamondItem> self(this);
        button->onClick.AddListener([self] {
            if (DiamondItem* item = self.get()) item->OnClickBuy();
        });
    }
}

void DiamondItem::UpdateCell(engine::RecyclingCell* /*holder*/, const std::any& data) {
    // Data of another type gives a null pointer here and is ignored, so the cell keeps the product
    // it had.
    if (const auto* item = std::any_cast<std::shared_ptr<IAPProduct>>(&data)) Init(*item);
}

void DiamondItem::Init(std::shared_ptr<IAPProduct> item) {
    product = std::move(item);
    // A null product leaves the old look in place, but OnClickBuy then refuses taps.
    if (!product) return;
    const IAPProduct& p = *product;
    // The amount is the first entry of Goods. Setting 0 first keeps a reused cell from holding the
    // former product's amount when that entry is missing or no number.
    diamonds = 0;
    if (p.Goods && p.Goods->Count() > 0 && (*p.Goods)[0]->IsNumber()) {
        diamonds = (*p.Goods)[0]->OptInt(0);
    } else {
        engine::Log::Error("[Shop] product " + std::to_string(p.ID) + " has no number of diamonds; it counts 0");
    }
    StatEvent::Diamond.Trigger(GameClient::StatParams{{"获得商店钻石", diamonds}});
    // A DiscountRate of 100 stands for full price; another value turns the discount view on.
    IsDiscount = p.DiscountRate != 100;
    SetText(priceText, IsZh() ? "￥" + Number(p.CNPrice) : "$ " + Number(p.USPrice));
    if (p.ItemType == 0) {
        SetText(goodsCountText, std::to_string(diamonds));
        SetText(goodsNameText, LocalizedUtil::T("DIAMONDITEM_INIT"));
        for (const auto& icon : CardDiamondIcon) {
            if (icon) icon->SetActive(false);
        }
    } else {
        SetText(goodsCountText, LocalizedUtil::T("DIAMONDITEM_INIT_1", diamonds));
        SetText(goodsNameText, LocalizedUtil::T("DIAMONDITEM_INIT_2"));
        for (const auto& icon : CardDiamondIcon) {
            if (icon) icon->SetActive(true);
        }
        // For cards this replaces the price with a currency sign, set above, by a bare number.
        SetText(priceText, Number(p.USPrice));
    }
    if (itemIcon) {
        engine::SpriteRef icon = UI::GameData::GetShopIcon(p.ImgName);
        if (!icon) {
            // The service names the picture; one the game does not carry shows as a diamond, not a
            // white box.
            engine::Log::Warning("[DiamondItem] no shop icon \"" + p.ImgName + "\"; the diamond is shown");
            icon = UI::GameData::GetShopIcon("Diamond2");
        }
        itemIcon->SetSprite(icon);
        itemIcon->SetNativeSize();
    }
    // Free is decided by CNPrice alone, whatever the language.
    isFree = p.CNPrice == 0;
    if (WatchAD) WatchAD->SetActive(isFree);
    if (discountObj) discountObj->SetActive(IsDiscount);
    Show(priceText, !IsDiscount);
    if (IsDiscount) {
        SetText(discountRateText, StringFormat::Format("{0}%OFF", {p.DiscountRate}));
        SetText(discountPriceText, StringFormat::Format("  {0}", {IsZh() ? p.CNPrice : p.USPrice}));
        SetText(originalprice, IsZh() ? "￥" + Number(p.CNori) : "$" + Number(p.USori));
        // Cards lose the currency sign here as well: both strings written just above are replaced.
        if (p.ItemType == 1) {
            SetText(discountPriceText, Number(p.CNPrice));
            SetText(originalprice, Number(p.CNori));
        }
    }
}

void DiamondItem::OnClickBuy() {
    if (!product || busy_) return;
    if (isFree) {
        WatchAd();
        return;
    }
    // The lock and its timeout are in place before the request, so an answer given inside the call
    // still finds both to clear.
    busy_ = true;
    StartRoutine(FreeAfterTimeout(), "purchaseTimeout");
    engine::Ref<DiamondItem> self(this);
    // Copied now, because the cell may be gone or show another product when the answer comes.
    const int32_t shown = diamonds;
    // What the service reports as paid is credited whole, even when the shop is gone by then: it may
    // hold an older order too, and whatever it hands out here it hands out only once.
    product->Consumable(
        [self, shown](const JArrayPtr& goods) {
            // Just the unlocking needs the cell. Stopping the routine by name keeps this
            // purchase's timeout from running on and unlocking a later purchase of the same cell.
            if (DiamondItem* item = self.get()) {
                item->busy_ = false;
                item->StopRoutine("purchaseTimeout");
            }
            // Null or empty goods credit nothing and show a tip instead.
            if (!goods || goods->Count() == 0) {
                UI::CommonTip::Show(LocalizedUtil::T("DIAMONDITEM_ONCLICKBUY"));
                return;
            }
            StatEvent::ShopDialog.Trigger(
                GameClient::StatParams{{"商品类型", StringFormat::Format("{0}钻石", {shown})}});
            IAPModule::UpdateResults(goods);
        },
        false);
}

engine::Routine DiamondItem::FreeAfterTimeout() {
    co_await engine::WaitRealtime(kPurchaseTimeout);
    // The answer may already have freed the cell; then there is nothing to undo or report.
    if (!busy_) co_return;
    busy_ = false;
    engine::Log::Warning("DiamondItem: the purchase of product " + std::to_string(product ? product->ID : 0) +
                         " has no answer after " + std::to_string(int(kPurchaseTimeout)) + " s; the cell takes taps again");
}

void DiamondItem::WatchAd() {
    // One video at a time is the video's own rule; a cell gone by the answer is paid nothing.
    engine::Ref<DiamondItem> self(this);
    UI::Utils::ShowVideo(
        engine::Ref<engine::Object>(this),
        [self] {
            if (DiamondItem* item = self.get()) item->GetDiamonds();
        },
        [] { StatEvent::ShopDialog.Trigger(GameClient::StatParams{{"商品类型", std::string("免费钻石")}}); });
}

// Pays the amount Init read from the product. Without game data it ends before the tip, so no
// payment is announced that was not made.
void DiamondItem::GetDiamonds() {
    UI::GameData* data = UI::GameData::Ins();
    if (!data) return;
    data->ChangeDiamond(diamonds);
    UI::CommonTip::Show(LocalizedUtil::T("DIAMONDITEM_GETDIAMONDS", diamonds));
}
