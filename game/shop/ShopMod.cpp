/*
 * Picks the discounted diamond pack and the card on offer, and builds the lists of diamond packs
 * for sale. CheckRefresh compares the last refresh with TodayStamp and lets RefreshDiscount draw
 * new ones at random. The two IDs are saved as JSON and the refresh time under its own key; Load
 * reads all three back. GetProducts then merges the chosen pack with the full-price ones, so Load
 * and CheckRefresh should come before it.
 */
#include "game/shop/ShopMod.h"

#include <algorithm>
#include <random>

#include "client/purchase/IAPModule.h"
#include "engine/services/Log.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "game/data/TimeUtil.h"
#include "game/data/Utils.h"

namespace UI {

using GameClient::IAPModule;
using GameClient::IAPProduct;
using Plume::Data::Json::JObject;
using ProductList = std::vector<std::shared_ptr<IAPProduct>>;

namespace {

// Without the purchase module the list is empty, so no pack is chosen and the product lists come
// out empty.
ProductList Catalogue() {
    IAPModule* iap = IAPModule::Ins();
    return iap ? iap->ProductList() : ProductList{};
}

// Stable, so packs with the same OrderIndex keep their catalogue order.
void SortByOrder(ProductList& products) {
    std::stable_sort(products.begin(), products.end(),
                     [](const auto& a, const auto& b) { return a->OrderIndex < b->OrderIndex; });
}

// Element 0 of a pack's goods: its diamonds; none when it holds no number.
std::optional<int64_t> PackSize(const IAPProduct& product) {
    if (!product.Goods || product.Goods->Count() == 0) return std::nullopt;
    return (*product.Goods)[0]->GetLong();
}

}  // namespace

void ShopMod::Load() {
    const auto doc = GetJson(kSaveKey);
    // A missing ID reads as 0, the same value RefreshDiscount stores for no discounted pack.
    _diamondID = (*doc)["DiamondID"]->OptInt(0);
    _cardID = (*doc)["CardID"]->OptInt(0);
    _lastRefreshTime = Plume::Security::PlayerPrefsAES::GetLong(kRefreshTimeKey, 0);
}

// Holds the two IDs but not the refresh time, which RefreshDiscount writes itself.
void ShopMod::Save() {
    auto doc = JObject::New();
    doc->Add("DiamondID", _diamondID);
    doc->Add("CardID", _cardID);
    SaveJson(kSaveKey, *doc);
}

std::shared_ptr<IAPProduct> ShopMod::Diamond() const {
    IAPModule* iap = IAPModule::Ins();
    return iap ? iap->GetProductByID(_diamondID) : nullptr;
}

void ShopMod::CheckRefresh() {
    // After a refresh the stored time is that moment's Timestamp, so the next waits until
    // TodayStamp has caught up with it.
    if (TimeUtil::TodayStamp() >= _lastRefreshTime) RefreshDiscount();
}

void ShopMod::RefreshDiscount() {
    ProductList discounted;
    for (const auto& product : Catalogue()) {
        if (product->DiscountRate != 100 && product->ItemType == 0) discounted.push_back(product);
    }
    // Must precede the draw: the indexes below mean places in OrderIndex order.
    SortByOrder(discounted);
    std::mt19937& random = Utils::Random();
    if (discounted.size() >= 3) {
        // Both ends are included: of five packs, index 2, 3 or 4 is drawn; of three, it is index
        // 2.
        _diamondID = discounted[std::uniform_int_distribution<size_t>(2, discounted.size() - 1)(random)]->ID;
    } else {
        // The first two packs are never on offer: with fewer than three, no pack is discounted today.
        engine::Log::Warning("[Shop] " + std::to_string(discounted.size()) +
                             " discounted diamond packs, three or more are needed; none is on offer today");
        _diamondID = 0;
    }
    _cardID = std::uniform_int_distribution<int32_t>(1, kCardCount)(random);
    Save();
    _lastRefreshTime = TimeUtil::Timestamp();
    Plume::Security::PlayerPrefsAES::SetLong(kRefreshTimeKey, _lastRefreshTime);
}

// Today's discounted pack takes the place of the full-price pack with the same number of diamonds.
ProductList ShopMod::GetProducts() const {
    const std::shared_ptr<IAPProduct> today = Diamond();
    const std::optional<int64_t> todaySize = today ? PackSize(*today) : std::nullopt;
    ProductList out;
    for (const auto& product : Catalogue()) {
        // If today's pack holds 60 diamonds, the full-price 60 is left out and the others stay.
        // With no pack today, or no readable size, every full-price pack stays.
        const bool fullPricePack = product->DiscountRate == 100 && product->ItemType == 0 &&
                                   (!todaySize || PackSize(*product) != todaySize);
        const bool todaysPack = product->DiscountRate != 100 && product->ID == _diamondID && today;
        if (fullPricePack || todaysPack) out.push_back(product);
    }
    SortByOrder(out);
    return out;
}

// Takes packs at any discount rate and keeps catalogue order, unlike GetProducts.
ProductList ShopMod::GetAllProducts() const {
    ProductList out;
    for (const auto& product : Catalogue()) {
        if (product->ItemType == 0) out.push_back(product);
    }
    return out;
}

}  // namespace UI
