/*
 * Feeds two receivers: accounts go to TarnikCenter, events to the native module. TarnikConfig
 * answers questions about app, device and package by looking up the client at each call, with
 * empty, zero or null values where a part of it is absent. Init hands that object over, sets the
 * first account and only then calls done.
 */
#include "client/analytics/AnalytcsModule.h"

#include <memory>

#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/native/NativeModule.h"
#include "client/update/UpdateManager.h"

namespace GameClient {
namespace {

NativeModule* Native() {
    Client* client = Client::Ins();
    return client ? client->Native.get() : nullptr;
}

}  // namespace

std::string AnalytcsModule::TarnikConfig::AppID() const {
    Client* client = Client::Ins();
    return client && client->Config ? client->Config->TarnikAppID : std::string();
}

std::string AnalytcsModule::TarnikConfig::UDID() const {
    NativeModule* native = Native();
    return native ? native->GetDeviceID() : std::string();
}

std::string AnalytcsModule::TarnikConfig::PkgType() const {
    NativeModule* native = Native();
    return native ? native->GetPkgType() : std::string();
}

std::string AnalytcsModule::TarnikConfig::PkgVersion() const {
    Client* client = Client::Ins();
    const int32_t versionCode = client && client->Config ? client->Config->VersionCode : 0;
    // Client version 12 with patch 3 gives 12.3; without a configuration the first part is 0.
    return std::to_string(versionCode) + "." + std::to_string(Plume::Update::UpdateManager::Ins()->PatchVersionCode());
}

Plume::Data::Json::JObjectPtr AnalytcsModule::TarnikConfig::DeviceInfo() const {
    NativeModule* native = Native();
    return native ? native->GetDeviceInfo() : nullptr;
}

void AnalytcsModule::Init(std::function<void()> done) {
    NativeModule* native = Native();
    // The answer to the tracking request is ignored, and the steps below do not depend on it.
    native->RequestTracking([](const Plume::Data::Json::JObjectPtr&) {});
    Plume::TarnikCenter::TarnikCenter::Init(std::make_shared<TarnikConfig>());
    // The account is set after TarnikCenter is initialised; the device id serves until SetAccount
    // is called with another.
    SetAccount(native->GetDeviceID(), "none");
    done();
}

void AnalytcsModule::Event(std::string_view id, std::string_view /*label*/, const std::optional<StatParams>& param) {
    // Stays unset when no parameters were given, which the native module can tell from a given but
    // empty list.
    std::optional<NativeModule::ReportParams> parameters;
    if (param) {
        parameters.emplace();
        for (const auto& [key, value] : *param) {
            // Values are reduced to what the bridge takes: a true flag becomes the text True, an
            // absent value an empty text, and the rest pass unchanged.
            NativeModule::ReportValue v = std::visit(
                [](const auto& x) -> NativeModule::ReportValue {
                    using T = std::decay_t<decltype(x)>;
                    if constexpr (std::is_same_v<T, std::monostate>) return std::string();  // no raiser sends none
                    else if constexpr (std::is_same_v<T, bool>) return std::string(x ? "True" : "False");
                    else return x;
                },
                value);
            parameters->emplace_back(key, std::move(v));
        }
    }
    if (NativeModule* native = Native()) native->ReportEvent(id, parameters);
}

void AnalytcsModule::SetAccount(const std::string& id, const std::string& name) {
    Plume::TarnikCenter::TarnikCenter::SetAccount(id, name);
}

void AnalytcsModule::SetValid() { Plume::TarnikCenter::TarnikCenter::SetValid(); }

}  // namespace GameClient
