#pragma once
// A store product as the game sees it, built from one pay order: its name, picture, goods, prices
// and discount, and the purchase of one unit through the phone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/purchase/IAPProductType.h"
#include "client/purchase/TarnikPayOrder.h"
#include "json/JToken.h"

namespace GameClient {

class IAPProduct : public std::enable_shared_from_this<IAPProduct> {
public:
    using JArrayPtr = Plume::Data::Json::JArrayPtr;
    using JObjectPtr = Plume::Data::Json::JObjectPtr;
    using GoodsCallback = std::function<void(const JArrayPtr& goods)>;

    explicit IAPProduct(std::shared_ptr<Plume::TarnikCenter::TarnikPayOrder> order);

    int32_t ID = 0;
    std::string Name;
    std::string Desc;
    std::string ImgName;
    IAPProductType Type = IAPProductType::Consumable;
    JArrayPtr Goods;
    float CNPrice = 0;
    float USPrice = 0;
    int32_t OrderIndex = 0;
    int32_t DiscountRate = 100;
    int32_t ItemType = 0;
    float CNori = 0;
    float USori = 0;
    std::string StoreID;
    bool IsAvailable = false;
    std::shared_ptr<Plume::TarnikCenter::TarnikPayOrder> PayOrder;
    JObjectPtr OtherInfo;

    // Buys one unit. callback gets what was paid: the order's own goods for an offline order, an
    // empty array when isOnline, else the service's pay results (the catalogue is fetched again
    // first); null when nothing was paid.
    void Consumable(GoodsCallback callback, bool isOnline);
    void Restore(GoodsCallback callback);
    void CheckSubscription(std::function<void(bool)> callback);
    // The price as the player reads it: the store's own text when the phone gave one for StoreID,
    // else "￥" and the yuan price in Chinese, "$" and the dollar price otherwise.
    std::string LocalPrice() const;
};

}  // namespace GameClient
