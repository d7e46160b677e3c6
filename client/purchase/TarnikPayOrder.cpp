/*
 * Reads the service's pay orders, starts payments for them and turns the paid results into a flat
 * array of goods. ReadOrderList serves both the service's answer and an offline list, and marks
 * each order with its origin in isOffine. StartPay later branches on that mark: an offline order
 * goes straight to the native pay function, an online one is first created at the service.
 * ReadOrderList and ReadPayResult treat bad data differently: the first refuses the whole list,
 * the second drops the bad entry and goes on.
 */
#include "client/purchase/TarnikPayOrder.h"

#include <exception>
#include <set>

#include "client/backend/TarnikCenter.h"
#include "engine/services/Log.h"
#include "json/JsonException.h"

namespace Plume::TarnikCenter {

using namespace Data::Json;

namespace {

// The caller's identity the order calls carry.
JObjectPtr BaseParams() {
    // Without a configuration the three identity fields are sent as empty strings, so the request
    // keeps the same shape.
    const std::shared_ptr<TarnikConfig>& config = TarnikCenter::AppConfig();
    JObjectPtr params = JObject::New();
    params->Add("appId", config ? config->AppID() : std::string());
    params->Add("pkgType", config ? config->PkgType() : std::string());
    params->Add("udid", config ? config->UDID() : std::string());
    params->Add("uid", TarnikCenter::CurUid());
    return params;
}

}  // namespace

// The As... reads make a member required, while StoreID falls back to "". isOffine is not read
// from the JSON; ReadOrderList sets it after construction.
TarnikPayOrder::TarnikPayOrder(const JToken& order)
    : ID(order["id"]->AsInt()),
      Name(order["name"]->AsString()),
      Payload(order["payload"]->AsArray()),
      Info(order["info"]->AsObject()),
      UsPrice(order["usPrice"]->AsFloat()),
      CnPrice(order["cnPrice"]->AsFloat()),
      OrderIndex(order["order"]->AsInt()),
      StoreID(order["googlePlayID"]->OptString("")) {}

// All or nothing: one bad entry discards the orders read before it. Callers must tell the two
// empty outcomes apart, since an empty vector is a valid catalogue with nothing in it and nullopt
// is a failure.
std::optional<std::vector<TarnikPayOrder::Ptr>> TarnikPayOrder::ReadOrderList(const JToken& list, bool offline) {
    std::vector<Ptr> orders;
    if (!list.IsArray()) {
        // The service may answer no list at all: that is an empty catalogue, not an error.
        if (list.IsNone() || list.IsNull()) return orders;
        engine::Log::Error("[TarnikCenter] the pay-order list is not an array; the list is refused");
        return std::nullopt;
    }
    std::set<int32_t> ids;
    int32_t index = 0;
    for (const JToken& entry : *list.AsArray()) {
        try {
            // The exception is thrown to reach the catch below, so a non-object entry is logged
            // and refused in the same way as one with a missing member.
            if (!entry.IsObject()) throw JInvalidTypeException("the entry is not an object");
            Ptr order = std::make_shared<TarnikPayOrder>(entry);
            // insert reports false in second when the id is already in the set. With ids 5, 7, 5
            // the entry at index 2 is the one named in the log.
            if (!ids.insert(order->ID).second) {
                engine::Log::Error("[TarnikCenter] pay order " + std::to_string(index) + " repeats the id " +
                                   std::to_string(order->ID) + "; the list is refused");
                return std::nullopt;
            }
            order->isOffine = offline;
            orders.push_back(std::move(order));
        } catch (const std::exception& e) {
            engine::Log::Error("[TarnikCenter] pay order " + std::to_string(index) + " is malformed (" + e.what() +
                               "); the list is refused");
            return std::nullopt;
        }
        ++index;
    }
    return orders;
}

// With an offline list, cb runs before this method returns; otherwise it runs when the request is
// answered. Callers must cope with both.
void TarnikPayOrder::GetOrderList(ListCallback cb, std::string_view offlineList) {
    if (!offlineList.empty()) {
        JTokenPtr list;
        try {
            list = JToken::Parse(offlineList);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[TarnikCenter] the offline pay-order list does not read: ") + e.what());
            cb(std::nullopt);
            return;
        }
        // Called outside the try block, so an exception thrown by cb is not mistaken for a list
        // that does not parse. A parse that yields no token counts as an empty list.
        cb(list ? ReadOrderList(*list, true) : std::optional<std::vector<Ptr>>(std::vector<Ptr>{}));
        return;
    }
    TarnikCenter::RequestAPI("Order.GetList", BaseParams(),
                             [cb = std::move(cb)](const std::optional<std::string>& netErr,
                                                  const std::optional<std::string>& err, const JTokenPtr& ret) {
                                 if (netErr || err || !ret) {
                                     engine::Log::Warning("[TarnikCenter] the pay-order list failed: " +
                                                          (netErr ? *netErr : err ? *err : std::string("no answer")));
                                     cb(std::nullopt);
                                     return;
                                 }
                                 cb(ReadOrderList(*ret, false));
                             });
}

void TarnikPayOrder::StartPay(int32_t count, const JObjectPtr& otherInfo, const NativePayFunc& nativePayFunc,
                              PayCallback cb) const {
    // Without otherInfo the description is empty and the type is 0, the value of
    // IAPProductType::Consumable.
    const std::string desc = otherInfo ? (*otherInfo)["desc"]->OptString("") : std::string();
    const int32_t type = otherInfo ? (*otherInfo)["productType"]->OptInt(0) : 0;
    if (isOffine) {
        JObjectPtr request = JObject::New();
        request->Add("id", ID);
        request->Add("name", Name);
        request->Add("storeID", StoreID);
        request->Add("uid", TarnikCenter::CurUid());
        request->Add("usPrice", UsPrice);
        request->Add("cnPrice", CnPrice);
        request->Add("count", count);
        request->Add("desc", desc);
        request->Add("type", type);
        nativePayFunc(request, std::move(cb));
        return;
    }
    JObjectPtr params = BaseParams();
    params->Add("id", ID);
    params->Add("count", count);
    params->Add("payType", otherInfo ? (*otherInfo)["payType"]->OptString("") : std::string());
    // The handler captures copies of the order's fields instead of this, so the order may be
    // destroyed before the service answers.
    TarnikCenter::RequestAPI(
        "Order.CreateOrder", params,
        [id = ID, name = Name, storeID = StoreID, count, desc, type, nativePayFunc, cb = std::move(cb)](
            const std::optional<std::string>& netErr, const std::optional<std::string>& err, const JTokenPtr& ret) {
            if (netErr || err || !ret || !ret->IsObject()) {
                engine::Log::Warning("[TarnikCenter] the order was not created: " +
                                     (netErr ? *netErr : err ? *err : std::string("no order in the answer")));
                cb(nullptr);
                return;
            }
            const JToken& created = *ret;
            JObjectPtr request = JObject::New();
            request->Add("id", id);
            request->Add("name", name);
            request->Add("storeID", storeID);
            request->Add("uid", TarnikCenter::CurUid());
            // The prices come from the order the service has just created, not from the catalogue
            // entry, so a price changed since the list was read reaches the phone.
            request->Add("usPrice", created["usPrice"]->Copy());
            request->Add("cnPrice", created["cnPrice"]->Copy());
            request->Add("orderId", created["orderId"]->OptString(""));
            request->Add("count", count);
            request->Add("desc", desc);
            request->Add("type", type);
            // A missing "ext" becomes an empty object, so the phone's request has an object under
            // that key in either case.
            JObjectPtr ext = created["ext"]->OptObject(nullptr);
            request->Add("ext", ext ? JTokenPtr(ext->Copy()) : JTokenPtr(JObject::New()));
            nativePayFunc(request, cb);
        });
}

// Null means the payload was not an array; an empty array means that it was, but no goods came out
// of it.
JArrayPtr TarnikPayOrder::ReadPayResult(const JToken& payload) {
    if (!payload.IsArray()) return nullptr;
    JArrayPtr result = JArray::New();
    int32_t index = 0;
    for (const JToken& entry : *payload.AsArray()) {
        const int32_t at = index++;
        if (!entry.IsObject()) {
            engine::Log::Error("[TarnikCenter] pay result " + std::to_string(at) + " is not an object; skipped");
            continue;
        }
        const JTokenPtr goods = entry["payload"];
        // A missing count reads as 0. Zero and negative counts add nothing and are not logged,
        // because the copy loop below does not run for them.
        const int64_t count = entry["count"]->OptLong(0);
        if (!goods->IsArray()) {
            engine::Log::Error("[TarnikCenter] pay result " + std::to_string(at) + " has no goods array; skipped");
            continue;
        }
        // Tested before the multiplication below, so that count is already bounded when goodsCount
        // is computed.
        if (count > kMaxResultCount) {
            engine::Log::Error("[TarnikCenter] pay result " + std::to_string(at) + " counts " + std::to_string(count) +
                               " units, above " + std::to_string(kMaxResultCount) + "; skipped");
            continue;
        }
        const int64_t goodsCount = count > 0 ? count * goods->AsArray()->Count() : 0;
        // Compares with the room that is left, before anything is copied. With 99998 goods
        // collected, an entry giving 3 is skipped whole, and a later one giving 2 still fits.
        if (goodsCount > kMaxResultGoods - result->Count()) {
            engine::Log::Error("[TarnikCenter] pay result " + std::to_string(at) + " gives " +
                               std::to_string(goodsCount) + " goods, past " + std::to_string(kMaxResultGoods) +
                               " in all; skipped");
            continue;
        }
        // An entry with count 3 and goods A, B adds A, B, A, B, A, B. Each one is a separate copy,
        // so the repeats share no node with each other or with the answer.
        for (int64_t i = 0; i < count; ++i) {
            for (const JToken& good : *goods->AsArray()) result->Add(good.Copy());
        }
    }
    return result;
}

// cb also gets null when the request succeeds but its answer is not an array, as ReadPayResult
// returns null for that.
void TarnikPayOrder::GetPayResult(ResultCallback cb) {
    TarnikCenter::RequestAPI("Order.GetPayResult", BaseParams(),
                             [cb = std::move(cb)](const std::optional<std::string>& netErr,
                                                  const std::optional<std::string>& err, const JTokenPtr& ret) {
                                 if (netErr || err || !ret) {
                                     engine::Log::Warning("[TarnikCenter] the pay results failed: " +
                                                          (netErr ? *netErr : err ? *err : std::string("no answer")));
                                     cb(nullptr);
                                     return;
                                 }
                                 cb(ReadPayResult(*ret));
                             });
}

// The uid is that of the user at the time of the call, not of the time the order was read.
JObjectPtr TarnikPayOrder::ToJson() const {
    JObjectPtr order = JObject::New();
    order->Add("id", ID);
    order->Add("name", Name);
    order->Add("storeID", StoreID);
    order->Add("uid", TarnikCenter::CurUid());
    order->Add("usPrice", UsPrice);
    order->Add("cnPrice", CnPrice);
    return order;
}

}  // namespace Plume::TarnikCenter
