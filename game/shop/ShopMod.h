#pragma once
// The shop's daily discount: one discounted diamond pack and one discounted time card, chosen again
// on the first check after each UTC midnight, and the product lists the shop shows.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "client/purchase/IAPProduct.h"
#include "foundation/modules/BaseMod.h"

namespace UI {

class ShopMod : public BaseMod<ShopMod> {
public:
    static constexpr std::string_view kSaveKey = "ShopInfo";
    static constexpr std::string_view kRefreshTimeKey = "ShopRefreshTime";
    static constexpr int32_t kCardCount = 3;

    int32_t _diamondID = 0;
    int32_t _cardID = 0;
    int64_t _lastRefreshTime = 0;

    // Today's discounted pack; null before the first refresh or when the catalogue lacks it.
    std::shared_ptr<GameClient::IAPProduct> Diamond() const;
    // Refreshes when the current UTC day began at or after the last refresh.
    void CheckRefresh();
    // Draws today's pack from the discounted packs after the first two by display order (none
    // with fewer than three) and today's card from 1 to 3, and stores the choice and its time.
    void RefreshDiscount();
    // The full-price packs but the size on discount today, and today's discounted pack, by order.
    std::vector<std::shared_ptr<GameClient::IAPProduct>> GetProducts() const;
    // Every diamond pack, in catalogue order.
    std::vector<std::shared_ptr<GameClient::IAPProduct>> GetAllProducts() const;

    void Load() override;
    void Save() override;
};

}  // namespace UI
