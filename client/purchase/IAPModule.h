#pragma once
// The client's purchase module: the catalogue of store products (from the game service, or from the
// shipped offline list "OfflineIAP"), the phone's price texts, and the crediting of paid orders. The
// paid orders waiting at the service are fetched when the client is ready and whenever the phone
// reports a payment ("IAP.Result"); each is credited once, as the service hands each out once.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "client/core/BaseModule.h"
#include "client/native/NativeDelegate.h"
#include "client/purchase/IAPProduct.h"
#include "json/JToken.h"

namespace GameClient {

class IAPModule final : public BaseModule {
public:
    static constexpr const char* kOfflineList = "OfflineIAP";
    static constexpr const char* kUpdateEvent = "IAP.Update";
    static constexpr const char* kResultEvent = "IAP.Result";

    // The running client's module; null without a client.
    static IAPModule* Ins();

    // Listens to the phone's price and payment events.
    void Init(std::function<void()> done) override;
    // Credits what was paid meanwhile, fetches the catalogue and tells the phone its products.
    void Ready() override;
    void Destroy() override;

    // Fetches the catalogue; it is replaced only by a whole, well-formed list. cb(true) once replaced,
    // cb(false) when the list failed and the old catalogue stays.
    void UpdateProducts(std::function<void(bool updated)> cb);
    static void QueryResults(std::function<void(const Plume::Data::Json::JArrayPtr&)> callback);

    // In catalogue order.
    const std::vector<std::shared_ptr<IAPProduct>>& ProductList() const { return productList_; }
    int32_t productListLength() const { return int32_t(productList_.size()); }
    // Null for an id the catalogue does not hold.
    std::shared_ptr<IAPProduct> GetProductByID(int32_t id) const;
    const std::map<int32_t, std::shared_ptr<IAPProduct>>& Products() const { return products_; }

    // Credits the diamonds of paid goods (the sum of the elements) with one toast. Works without a
    // module, so an answer that comes after the shop or the client is gone is still paid. The service
    // hands each paid order out once: the diamonds are committed to the store as pending at once,
    // then credited and cleared in one commit, or kept until the game data is up.
    static void UpdateResults(const Plume::Data::Json::JArrayPtr& result, bool isRestore = false);
    // Credits the pending paid diamonds when the game data can hold them (the game data calls it when
    // it has loaded); otherwise they stay pending.
    static void CreditPending();
    static constexpr const char* kPendingKey = "IAPPendingDiamonds";
    // The diamonds of paid goods: whole, non-negative elements summed in 64 bits (others count 0,
    // logged), saturated at the 32-bit maximum.
    static int32_t SumDiamonds(const Plume::Data::Json::JArrayPtr& result);

private:
    void OnPriceUpdate(const Plume::Data::Json::JObjectPtr& prices);
    void SendPrices();

    std::map<int32_t, std::shared_ptr<IAPProduct>> products_;
    std::vector<std::shared_ptr<IAPProduct>> productList_;
    NativeListener updateListener_;
    NativeListener resultListener_;
    // Lets answers that come after the module is gone find nothing.
    std::shared_ptr<IAPModule*> self_ = std::make_shared<IAPModule*>(this);
};

}  // namespace GameClient
