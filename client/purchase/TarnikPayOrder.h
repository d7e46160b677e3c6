#pragma once
// One pay order of the game service's catalogue, and the service's order calls: the list of orders,
// creating an order and handing its pay request to the phone, and the paid orders waiting to be
// credited. Builds without the service read their orders from a shipped offline list instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/JToken.h"

namespace Plume::TarnikCenter {

class TarnikPayOrder {
public:
    using JObjectPtr = Data::Json::JObjectPtr;
    using JArrayPtr = Data::Json::JArrayPtr;
    using Ptr = std::shared_ptr<TarnikPayOrder>;
    // The whole list, or none when the list could not be had (the service refused it, or an entry is
    // malformed or repeats an id: one error names the entry).
    using ListCallback = std::function<void(const std::optional<std::vector<Ptr>>& list)>;
    using PayCallback = std::function<void(const JObjectPtr& answer)>;
    // Hands a pay request to the phone; the phone answers an object, or null.
    using NativePayFunc = std::function<void(const JObjectPtr& request, PayCallback cb)>;
    using ResultCallback = std::function<void(const JArrayPtr& result)>;

    // The required members raise the JSON type error when missing or of another kind.
    explicit TarnikPayOrder(const Data::Json::JToken& order);

    int32_t ID = 0;
    std::string Name;
    JArrayPtr Payload;
    JObjectPtr Info;
    float UsPrice = 0;
    float CnPrice = 0;
    int32_t OrderIndex = 0;
    std::string StoreID;
    bool isOffine = false;

    // A non-empty offline list answers at once, without a request; otherwise "Order.GetList".
    static void GetOrderList(ListCallback cb, std::string_view offlineList);
    // Offline: the pay request goes to the phone directly. Online: the order is created at the
    // service first; cb(null) when that fails.
    void StartPay(int32_t count, const JObjectPtr& otherInfo, const NativePayFunc& nativePayFunc, PayCallback cb) const;
    // Every entry's "payload" repeated "count" times, in answer order; null when the query failed.
    static void GetPayResult(ResultCallback cb);
    // The short order object of restore and subscription requests.
    JObjectPtr ToJson() const;

    // An entry of a pay-result answer holds at most this many units.
    static constexpr int64_t kMaxResultCount = 10000;
    // A pay-result answer gives at most this many goods in all (so a broken answer of a few
    // kilobytes cannot ask for millions of copies).
    static constexpr int64_t kMaxResultGoods = 100000;
    // The result of one "Order.GetPayResult" payload; entries that cannot be right are logged and
    // skipped.
    static JArrayPtr ReadPayResult(const Data::Json::JToken& payload);
    // The list of one "Order.GetList" payload or offline list; none (logged) when an entry is
    // malformed or repeats an id.
    static std::optional<std::vector<Ptr>> ReadOrderList(const Data::Json::JToken& list, bool offline);
};

}  // namespace Plume::TarnikCenter
