/*
 * Turns a pay order into a product the game can show, and runs buying, restoring and subscription
 * checks through the phone's native module. The constructor copies the order's fields and prepares
 * the extra data that the order's StartPay reads later. Results come back through callbacks, and a
 * missing order or native module is answered with null or false instead of an exception.
 */
#include "client/purchase/IAPProduct.h"

#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/native/NativeModule.h"
#include "client/purchase/IAPModule.h"
#include "engine/services/Log.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/StringFormat.h"

namespace GameClient {

using namespace Plume::Data::Json;
using Plume::Localization::LanguageEnum;
using Plume::Localization::Localization;
using Plume::Localization::StringFormat;
using Plume::TarnikCenter::TarnikPayOrder;

namespace {

NativeModule* Native() {
    Client* client = Client::Ins();
    return client ? client->Native.get() : nullptr;
}

// The phone's "order" operation; no phone answers null.
void NativeOrder(const JObjectPtr& request, TarnikPayOrder::PayCallback cb) {
    NativeModule* native = Native();
    if (!native) {
        engine::Log::Error("[IAP] no client to pay through");
        cb(nullptr);
        return;
    }
    native->Order(request, [cb = std::move(cb)](const JObjectPtr& answer) { cb(answer); });
}

}  // namespace

IAPProduct::IAPProduct(std::shared_ptr<TarnikPayOrder> order) : PayOrder(std::move(order)) {
    // Both containers are created before the early return, so a product without an order still has
    // a non-null OtherInfo and Goods; its other fields keep the header's defaults.
    OtherInfo = JObject::New();
    Goods = JArray::New();
    if (!PayOrder) return;  // a product that cannot be bought
    const TarnikPayOrder& o = *PayOrder;
    const JObject& info = *o.Info;
    ID = o.ID;
    Name = info["name"]->OptString("");
    Desc = info["desc"]->OptString("");
    ImgName = info["img"]->OptString("");
    Type = static_cast<IAPProductType>(info["type"]->OptInt(int32_t(IAPProductType::Consumable)));
    Goods = o.Payload;
    CNPrice = o.CnPrice;
    USPrice = o.UsPrice;
    OrderIndex = o.OrderIndex;
    DiscountRate = info["rate"]->OptInt(100);
    ItemType = info["item"]->OptInt(0);
    CNori = info["CNori"]->OptFloat(0);
    USori = info["USori"]->OptFloat(0);
    StoreID = o.StoreID;
    // StartPay reads these keys back: "desc" and "productType" go into the phone's request,
    // "payType" into the order created at the service.
    OtherInfo->Add("productType", int32_t(Type));
    OtherInfo->Add("desc", Desc);
    Client* client = Client::Ins();
    OtherInfo->Add("payType", client && client->Config ? client->Config->TypeName : std::string());
}

void IAPProduct::Consumable(GoodsCallback callback, bool isOnline) {
    if (!PayOrder) {
        callback(nullptr);
        return;
    }
    // The answer handler holds the order and not this product, so the product may be gone by the
    // time the phone answers.
    PayOrder->StartPay(
        1, OtherInfo, NativeOrder,
        [order = PayOrder, isOnline, callback = std::move(callback)](const JObjectPtr& answer) {
            if (!answer) return callback(nullptr);
            // This test comes before isOnline, so the flag has no effect on an offline order.
            if (order->isOffine) return callback(order->Payload);
            if (isOnline) return callback(JArray::New());
            IAPModule::QueryResults([callback](const JArrayPtr& result) {
                if (!result) return callback(nullptr);
                IAPModule* module = IAPModule::Ins();
                if (!module) return callback(result);
                // The flag from the catalogue update is ignored: the pay results are already in
                // hand and are passed on whether or not the update worked.
                module->UpdateProducts([callback, result](bool) { callback(result); });
            });
        });
}

void IAPProduct::Restore(GoodsCallback callback) {
    if (!PayOrder) return callback(nullptr);
    if (Type == IAPProductType::Consumable) {
        engine::Log::Info("This Product is Consumable, can not restore!");
        return callback(nullptr);
    }
    NativeModule* native = Native();
    if (!native) return callback(nullptr);
    native->Restore(PayOrder->ToJson(), [goods = Goods, callback = std::move(callback)](const JObjectPtr& answer) {
        // Only an answer that says the restore went through hands the goods.
        callback(answer && (*answer)["Status"]->OptBool(false) ? goods : nullptr);
    });
}

// Passes true when the phone answered, not when the subscription is active; that state lands in
// IsAvailable. A null answer passes false and leaves IsAvailable as it was.
void IAPProduct::CheckSubscription(std::function<void(bool)> callback) {
    NativeModule* native = Native();
    if (!PayOrder || Type != IAPProductType::Subscription || !native) return callback(false);
    // The weak reference does not keep the product alive during the query. If it is gone by then,
    // the callback still gets true but no state is stored.
    std::weak_ptr<IAPProduct> self = weak_from_this();
    native->CheckSubscription(PayOrder->ToJson(), [self, callback = std::move(callback)](const JObjectPtr& answer) {
        if (!answer) return callback(false);
        if (auto product = self.lock()) product->IsAvailable = (*answer)["IsAvailable"]->OptBool(false);
        callback(true);
    });
}

std::string IAPProduct::LocalPrice() const {
    Client* client = Client::Ins();
    if (client && client->Config && !StoreID.empty()) {
        const JTokenPtr prices = (*client->Config)["IAPPrice"];
        if (prices->IsObject()) {
            const JTokenPtr entry = (*prices)[StoreID];
            if (entry->IsValue()) return entry->IsString() ? entry->AsString() : entry->ToString();
        }
    }
    if (Localization::Language() == LanguageEnum::zh) return "￥" + StringFormat::Format("{0}", {CNPrice});
    return "$" + StringFormat::Format("{0}", {USPrice});
}

}  // namespace GameClient
