#pragma once
// Every client setting that is not one of the game's tables. Resource settings come once from the
// shipped, DES-encrypted text resource "ClientConfig"; layered settings start from their defaults
// and are looked up in the third layer (the host's later pushes), then the server layer (the
// backend's remote configuration), then the native layer (the host's start answer). Layers only
// ever merge; every layer update recomputes the layered fields and raises OnChange.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/Delegate.h"
#include "json/JToken.h"

namespace GameClient {

namespace Json = Plume::Data::Json;

class ClientConfig : public std::enable_shared_from_this<ClientConfig> {
public:
    static constexpr std::string_view kResource = "ClientConfig";

    // Resource settings.
    std::string Version;
    int32_t VersionCode = 0;
    bool TVMode = false;
    bool Log = false;
    bool ShowFPS = false;
    std::string TarnikAppID;

    // Layered settings, in the order Update recomputes them.
    std::string TypeName = "test";
    bool CanAutoLogin = false;
    bool SupportPay = false;
    bool SupportQuit = false;
    bool SupportReview = false;
    bool UseVesk = false;
    std::string VeskAppID;
    bool IsWendro = false;
    bool IsConnectSNS = false;
    bool WatchAdGuide = true;
    bool SupportAW = false;
    bool SupportVerify = false;
    bool SupportIAP = false;
    bool SupportFeedback = true;
    bool SupportUserCenter = true;
    bool SupportCDKey = false;
    bool SupportQRCode = false;
    bool SupportShare = true;
    bool SupportLeaderboard = false;
    bool SupportSNS = false;
    bool SupportMoreGame = false;
    bool SupportScan = false;
    std::string CheckUpdateURL;  // copied from the backend client at every Update
    std::string FeedbackURL;
    std::string ShareURL;
    Json::JArrayPtr AdHideTime;  // null: none
    int32_t extraSign = 3;
    int32_t leastConMonthSignDay4Reward = 0;
    int32_t AixinMaxMulGetRound = 20;
    int32_t LuckyGameADPlayTimes = 6;
    int32_t LuckyGameCD = 300;
    int32_t LandADUpgradeTime = 60;
    int32_t LandADEvolveTime = 60;
    float PInterAfterGame = 0.5f;
    int32_t InterAfterFeed = 3;
    int32_t WeatherID = -1;
    bool is_Day = true;

    // Fixed at construction; no layer changes them.
    const float PLandADUpgrade = -0.2f;
    const float PLandADEvolve = -0.3f;

    ClientConfig();
    ClientConfig(const ClientConfig&) = delete;
    ClientConfig& operator=(const ClientConfig&) = delete;

    // Loads the shipped resource. A missing resource or a text that does not decrypt logs one error
    // and leaves the resource settings empty; a decrypted text that is not an object reads as {}.
    static std::shared_ptr<ClientConfig> Load();
    // Reads the resource settings and subscribes the server layer to the backend's configuration.
    void Set(const Json::JObjectPtr& data);

    // Merge into one layer (nothing for null), recompute, and raise OnChange in every case.
    void UpdateNativeConfig(const Json::JObjectPtr& config);
    void UpdateServerConfig(const Json::JObjectPtr& config);
    void UpdateThirdConfig(const Json::JObjectPtr& config);
    void Update();

    // The layered lookup of one key: the third layer when it holds a value (not missing, not null),
    // else the server layer when it does, else whatever the native layer holds (maybe a None token).
    Json::JTokenPtr operator[](std::string_view key) const;

    using ChangeListener = Delegate<>;
    void AddOnChange(const ChangeListener& listener);
    void RemoveOnChange(const ChangeListener& listener);

    Json::JObjectPtr ToJson() const;

    const Json::JObjectPtr& NativeConfig() const { return nativeConfig_; }
    const Json::JObjectPtr& ServerConfig() const { return serverConfig_; }
    const Json::JObjectPtr& ThirdConfig() const { return thirdConfig_; }

private:
    void UpdateLayer(const Json::JObjectPtr& layer, const Json::JObjectPtr& config);
    void RaiseOnChange();

    Json::JObjectPtr nativeConfig_;
    Json::JObjectPtr serverConfig_;
    Json::JObjectPtr thirdConfig_;
    std::atomic<std::shared_ptr<const Multicast<>>> onChange_;
};

}  // namespace GameClient
