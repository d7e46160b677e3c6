/*
 * Fetches the store catalogue, exchanges product types and price texts with the phone, and turns
 * paid orders into diamonds. Init subscribes to the phone's events, Ready then starts the
 * pay-result query and the catalogue fetch, and Destroy undoes the subscriptions. Pay results run
 * through static functions, from QueryResults to UpdateResults to CreditPending, and share one
 * stored pending amount instead of module state. Catalogue and price answers do need the module,
 * so their callbacks hold a weak handle to it and do nothing to it once Destroy has dropped the
 * handle.
 */
#include "client/purchase/IAPModule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/backend/TarnikCenter.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/core/ClientHooks.h"
#include "client/native/NativeModule.h"
#include "engine/resources/Resources.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/CommonTip.h"

namespace GameClient {

using namespace Plume::Data::Json;
using Plume::TarnikCenter::TarnikPayOrder;

IAPModule* IAPModule::Ins() {
    Client* client = Client::Ins();
    return client ? client->IAP.get() : nullptr;
}

// Calls done before returning, even when there is no client or native module to subscribe to.
void IAPModule::Init(std::function<void()> done) {
    Client* client = Client::Ins();
    if (client && client->Native) {
        std::weak_ptr<IAPModule*> self = self_;
        updateListener_ = NativeListener([self](const JObjectPtr& prices) {
            if (auto module = self.lock()) (*module)->OnPriceUpdate(prices);
        });
        // Captures no module handle, because the whole crediting path is static and must also work
        // for an answer that outlives the module.
        resultListener_ = NativeListener([](const JObjectPtr&) {
            if (!Plume::TarnikCenter::TarnikCenter::IsOffline()) QueryResults([](const JArrayPtr& r) { UpdateResults(r); });
        });
        // The listeners are kept as members so that Destroy can hand the same ones to RemoveEvent.
        client->Native->RegisterEvent(kUpdateEvent, updateListener_);
        client->Native->RegisterEvent(kResultEvent, resultListener_);
    }
    done();
}

void IAPModule::Ready() {
    // Offline there is nobody to ask for pay results or products.
    if (Plume::TarnikCenter::TarnikCenter::IsOffline()) return;
    QueryResults([](const JArrayPtr& result) { UpdateResults(result); });
    std::weak_ptr<IAPModule*> self = self_;
    // Prices are sent from the callback because SendPrices reads productList_, which is filled by
    // then; after a failed fetch nothing is sent.
    UpdateProducts([self](bool updated) {
        auto module = self.lock();
        if (module && updated) (*module)->SendPrices();
    });
}

void IAPModule::Destroy() {
    Client* client = Client::Ins();
    if (client && client->Native) {
        client->Native->RemoveEvent(kUpdateEvent, updateListener_);
        client->Native->RemoveEvent(kResultEvent, resultListener_);
    }
    // From here on lock() yields null in the price listener and in a catalogue answer still under
    // way, so neither touches this object.
    self_.reset();
}

void IAPModule::OnPriceUpdate(const JObjectPtr& prices) {
    Client* client = Client::Ins();
    if (!client || !client->Config) return;
    const JTokenPtr current = (*client->Config)["IAPPrice"];
    // Works on a copy and merges the event into it, so prices the event does not mention are
    // carried over; without an earlier price object it starts from an empty one.
    JObjectPtr merged = current->IsObject() ? JObjectPtr(current->AsObject()->Copy()->AsObject()) : JObject::New();
    if (prices) merged->Merge(*prices);
    JObjectPtr layer = JObject::New();
    layer->Add("IAPPrice", merged);
    client->Config->UpdateNativeConfig(layer);
}

void IAPModule::SendPrices() {
    JObjectPtr types = JObject::New();
    // Maps store id to the numeric product type; an empty catalogue sends an empty object.
    for (const auto& product : productList_) types->Add(product->StoreID, int32_t(product->Type));
    Client* client = Client::Ins();
    if (!client || !client->Native) return;
    JObjectPtr info = JObject::Parse(types->ToString());
    client->Native->UpdatePrice(info);
}

void IAPModule::UpdateProducts(std::function<void(bool)> cb) {
    std::shared_ptr<const engine::TextAsset> offline = engine::Resources::LoadText(kOfflineList);
    std::weak_ptr<IAPModule*> self = self_;
    TarnikPayOrder::GetOrderList(
        [self, cb = std::move(cb)](const std::optional<std::vector<TarnikPayOrder::Ptr>>& list) {
            auto module = self.lock();
            // A vanished module and a failed list both report false, before either container is
            // touched.
            if (!module || !list) {
                if (cb) cb(false);
                return;
            }
            IAPModule& m = **module;
            // Both containers are rebuilt together and share the same product objects. If an id
            // occurs twice, the map keeps the later product while the list holds both.
            m.products_.clear();
            m.productList_.clear();
            for (const TarnikPayOrder::Ptr& order : *list) {
                auto product = std::make_shared<IAPProduct>(order);
                m.products_[product->ID] = product;
                m.productList_.push_back(std::move(product));
            }
            if (cb) cb(true);
        },
        offline ? std::string_view(offline->text()) : std::string_view());
}

void IAPModule::QueryResults(std::function<void(const JArrayPtr&)> callback) {
    TarnikPayOrder::GetPayResult(std::move(callback));
}

std::shared_ptr<IAPProduct> IAPModule::GetProductByID(int32_t id) const {
    auto it = products_.find(id);
    return it == products_.end() ? nullptr : it->second;
}

int32_t IAPModule::SumDiamonds(const JArrayPtr& result) {
    if (!result) return 0;
    int64_t sum = 0;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    int32_t index = 0;
    for (const JToken& element : *result) {
        const int32_t at = index++;
        // Stays -1 unless a usable number is found, so text, fractions and real negatives all end
        // in the same rejection below.
        int64_t value = -1;
        if (element.Kind() == JKind::Int || element.Kind() == JKind::Long) {
            value = element.AsLong();
        } else if (element.IsNumber()) {
            const double d = element.AsDouble();
            // The upper bound keeps the cast inside the 64-bit range. For example, 5.0 counts as
            // 5, while 2.5 is rejected.
            if (std::isfinite(d) && d == std::floor(d) && d >= 0 && d < 9.0e18) value = int64_t(d);
        }
        if (value < 0) {
            engine::Log::Error("[IAP] paid goods element " + std::to_string(at) + " (" + element.ToString() +
                               ") is no whole number of diamonds; it counts 0");
            continue;
        }
        // The element is capped before the addition, so the 64-bit sum cannot overflow; the result
        // is then capped again. A sum of 2147483000 plus 1000 gives 2147483647.
        sum = std::min(kMax, sum + std::min(value, kMax));
    }
    return int32_t(sum);
}

namespace {

// The paid diamonds not yet credited; an unreadable entry is kept as it is and counts 0 (logged).
int64_t ReadPending() {
    if (!Plume::Security::PlayerPrefsAES::hasKey(IAPModule::kPendingKey)) return 0;
    try {
        // A negative saved amount is read as 0, so it cannot reduce a later payment.
        return std::max<int64_t>(0, Plume::Security::PlayerPrefsAES::GetLong(IAPModule::kPendingKey, 0));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[IAP] saved value \"") + IAPModule::kPendingKey + "\" is unreadable (" + e.what() +
                           "); its diamonds are not credited");
        return 0;
    }
}

}  // namespace

void IAPModule::UpdateResults(const JArrayPtr& result, bool /*isRestore*/) {
    if (!result || result->Count() == 0) return;
    const int32_t amount = SumDiamonds(result);
    if (amount <= 0) return;
    // Adds to what earlier calls left uncredited: 300 pending and 200 newly paid are saved as 500
    // and credited together. The cap keeps the saved amount within what CreditPending can pass on
    // as 32 bits.
    const int64_t pending = std::min<int64_t>(ReadPending() + amount, std::numeric_limits<int32_t>::max());
    Plume::Security::PlayerPrefsAES::SetLong(kPendingKey, pending);
    // A failed save is logged but does not stop the crediting that follows.
    if (!engine::PlayerPrefs::Save())
        engine::Log::Error("[IAP] " + std::to_string(amount) + " paid diamonds could not be committed; they are held in memory");
    CreditPending();
}

void IAPModule::CreditPending() {
    const int64_t pending = ReadPending();
    if (pending <= 0) return;
    const int32_t amount = static_cast<int32_t>(std::min<int64_t>(pending, std::numeric_limits<int32_t>::max()));
    // With no hook set, or when the hook refuses, the pending amount is left untouched, so the
    // next call offers it again. It is cleared only after the hook has accepted it.
    if (!ClientHooks::CreditDiamonds || !ClientHooks::CreditDiamonds(amount)) {
        engine::Log::Info("[IAP] " + std::to_string(amount) + " paid diamonds wait for the game data");
        return;
    }
    // The credited diamonds and the cleared pending amount reach the disk in one commit.
    Plume::Security::PlayerPrefsAES::SetLong(kPendingKey, 0);
    engine::PlayerPrefs::Save();
    try {
        UI::CommonTip::Show(Plume::Localization::LocalizedUtil::T("DIAMONDITEM_GETDIAMONDS", amount));
    } catch (const std::exception& e) {
        // Credited and committed already; only the toast is missing (no toast stack yet).
        engine::Log::Warning(std::string("[IAP] ") + e.what());
    }
}

}  // namespace GameClient
