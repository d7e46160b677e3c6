#pragma once
// Reports the game's analytics events to the host, and at its start runs the backend client with the
// application's and the device's data.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "client/backend/TarnikCenter.h"
#include "client/core/BaseModule.h"

namespace GameClient {

// A parameter value as raisers pass it: text, a number, or something reported by its text form.
using StatValue = std::variant<std::monostate, std::string, bool, int32_t, int64_t, uint64_t, float, double>;
using StatParams = std::vector<std::pair<std::string, StatValue>>;

class AnalytcsModule final : public BaseModule {
public:
    // What the backend client reads of the app; every value is read anew.
    class TarnikConfig final : public Plume::TarnikCenter::TarnikConfig {
    public:
        std::string AppID() const override;
        std::string UDID() const override;
        std::string PkgType() const override;
        std::string PkgVersion() const override;
        Plume::Data::Json::JObjectPtr DeviceInfo() const override;
    };

    void Init(std::function<void()> done) override;
    // label is accepted and not used.
    void Event(std::string_view id, std::string_view label, const std::optional<StatParams>& param);
    void SetAccount(const std::string& id, const std::string& name);
    void SetValid();
    void OnStart() {}
    void OnEnd() {}
};

}  // namespace GameClient
