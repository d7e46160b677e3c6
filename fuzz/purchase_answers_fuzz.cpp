// Any bytes as the game service's purchase answers: the pay-order list (as the shipped offline list
// text and as an answer's payload), the store products built from a list that reads, and the paid
// orders of a pay-result answer with the diamonds they credit. A list either is refused as a whole
// or holds orders of distinct ids; a pay result holds at most the counted units of each entry's
// goods and never more goods than its limit; the diamonds are never negative. Nothing may crash,
// throw or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/purchase/IAPModule.h"
#include "client/purchase/IAPProduct.h"
#include "client/purchase/TarnikPayOrder.h"
#include "engine/services/Log.h"
#include "json/JToken.h"
#include "json/JsonException.h"

namespace {

using namespace Plume::Data::Json;
using Plume::TarnikCenter::TarnikPayOrder;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

void CheckList(const std::optional<std::vector<TarnikPayOrder::Ptr>>& list, bool offline) {
    if (!list) return;
    std::set<int32_t> ids;
    for (const TarnikPayOrder::Ptr& order : *list) {
        if (!order || !order->Payload || !order->Info) Fail("an order of a list that read is incomplete");
        if (!ids.insert(order->ID).second) Fail("a list that read repeats an id");
        if (order->isOffine != offline) Fail("an order's offline flag is not its list's");
        const GameClient::IAPProduct product(order);
        if (product.ID != order->ID || product.Goods != order->Payload) Fail("a product is not its order");
        (void)product.LocalPrice();
    }
}

// The most units a pay-result answer may credit: each entry's goods times its count (when counted).
size_t MostUnits(const JToken& payload) {
    if (!payload.IsArray()) return 0;
    size_t units = 0;
    for (const JToken& entry : *payload.AsArray()) {
        if (!entry.IsObject()) continue;
        const JTokenPtr goods = entry["payload"];
        const int64_t count = entry["count"]->OptLong(0);
        if (goods->IsArray() && count > 0 && count <= TarnikPayOrder::kMaxResultCount)
            units += static_cast<size_t>(goods->AsArray()->Count()) * static_cast<size_t>(count);
    }
    return units;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!text.empty()) {
        // The offline list's own reading, which answers at once.
        bool answered = false;
        TarnikPayOrder::GetOrderList(
            [&](const std::optional<std::vector<TarnikPayOrder::Ptr>>& list) {
                answered = true;
                CheckList(list, true);
            },
            text);
        if (!answered) Fail("an offline list did not answer at once");
    }
    JTokenPtr json;
    try {
        json = JToken::Parse(text);
    } catch (const JsonException&) {
        return 0;
    }
    if (!json) return 0;
    CheckList(TarnikPayOrder::ReadOrderList(*json, false), false);

    const JArrayPtr result = TarnikPayOrder::ReadPayResult(*json);
    if (json->IsArray() != (result != nullptr)) Fail("a pay result is null exactly when the answer is no array");
    if (result && static_cast<size_t>(result->Count()) > MostUnits(*json)) Fail("a pay result credits more units than it counts");
    if (result && result->Count() > TarnikPayOrder::kMaxResultGoods) Fail("a pay result past its goods limit");
    if (GameClient::IAPModule::SumDiamonds(result) < 0) Fail("negative diamonds");
    if (json->IsArray() && GameClient::IAPModule::SumDiamonds(json->AsArray()) < 0) Fail("negative diamonds");
    return 0;
}
