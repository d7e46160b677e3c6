#pragma once
// One product cell of the shop's list: a diamond pack, or a time card sold as a store product, with
// its price (discounted or not) and, for a free pack, the video badge. A tap buys the product, or
// plays the video of a free one; the cell takes no other tap until that purchase is over.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/purchase/IAPProduct.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "foundation/ui/lists/SimpleCellView.h"

class DiamondItem : public SimpleCellView {
public:
    engine::Ref<engine::Text> goodsCountText;
    engine::Ref<engine::Text> goodsNameText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> originalprice;
    engine::Ref<engine::Text> discountRateText;
    engine::Ref<engine::Text> discountPriceText;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::GameObject> WatchAD;
    std::vector<engine::Ref<engine::GameObject>> CardDiamondIcon;
    engine::Ref<engine::GameObject> discountObj;

    std::shared_ptr<GameClient::IAPProduct> product;
    int32_t diamonds = 0;
    bool IsDiscount = false;
    bool isFree = false;

    void UpdateCell(engine::RecyclingCell* holder, const std::any& data) override;
    void Init(std::shared_ptr<GameClient::IAPProduct> item);
    void OnClickBuy();
    void WatchAd();
    void GetDiamonds();
    // Whether a purchase of this cell is under way.
    bool busy() const { return busy_; }

    void Awake() override;
    void Serialize(engine::Fields& f) override;

    // A purchase that has no answer after this long (real seconds) frees its cell; a late answer is
    // still credited.
    static constexpr double kPurchaseTimeout = 120.0;

private:
    engine::Routine FreeAfterTimeout();
    bool busy_ = false;
};
