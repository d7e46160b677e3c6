/*
 * Turns a shipped encrypted resource and three run-time layers into plain fields the game can
 * read. Load decrypts the resource and passes it to Set, which fills the resource settings and
 * subscribes to the backend client. Later pushes from native, server and third sources meet in
 * UpdateLayer, which merges, runs Update and then notifies listeners. The layered fields are only
 * a copy of the lookup, so code that changes a layer directly must call Update too.
 */
#include "client/core/ClientConfig.h"

#include "client/backend/TarnikCenter.h"
#include "engine/resources/Asset.h"
#include "engine/services/Log.h"
#include "foundation/resources/UResources.h"
#include "foundation/security/DESUtil.h"

namespace GameClient {

// The layers and the listener list start empty, not null, because the lookup, the merge and
// RaiseOnChange dereference them without a check.
ClientConfig::ClientConfig()
    : nativeConfig_(Json::JObject::New()),
      serverConfig_(Json::JObject::New()),
      thirdConfig_(Json::JObject::New()),
      onChange_(std::make_shared<const Multicast<>>()) {}

std::shared_ptr<ClientConfig> ClientConfig::Load() {
    // Shared ownership has to exist before Set runs: Set calls weak_from_this, which would be
    // empty otherwise, and the backend listener would then never reach this object.
    auto config = std::make_shared<ClientConfig>();
    Json::JObjectPtr data;
    auto text = Plume::Update::UResources::Load<engine::TextAsset>(kResource);
    if (!text) {
        engine::Log::Error("ClientConfig: the resource \"ClientConfig\" is missing; the client starts without it");
    } else {
        try {
            data = Json::JObject::OptParse(Plume::Security::DESUtil::DefaultDecrypt(text->text()));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("ClientConfig: the resource \"ClientConfig\" does not decrypt (") + e.what() +
                               "); the client starts without it");
        }
    }
    // A missing resource or failed decryption leaves data null, and Set dereferences its argument.
    // The empty object gives the defaults and still lets Set subscribe to the backend.
    config->Set(data ? data : Json::JObject::New());
    return config;
}

// The data must not be null. Call this once per object, since each call adds another backend
// subscription.
void ClientConfig::Set(const Json::JObjectPtr& data) {
    const Json::JObject& d = *data;
    Version = d["Version"]->OptString("");
    VersionCode = d["VersionCode"]->OptInt(0);
    TVMode = d["TVMode"]->OptBool(false);
    Log = d["Log"]->OptBool(false);
    ShowFPS = d["ShowFPS"]->OptBool(false);
    TarnikAppID = d["TarnikAppID"]->OptString("");
    // The backend client outlives a client restart; a configuration that is gone is not called.
    std::weak_ptr<ClientConfig> self = weak_from_this();
    Plume::TarnikCenter::TarnikCenter::OnConfigInited.Add([self](const Json::JObjectPtr& config) {
        if (auto live = self.lock()) live->UpdateServerConfig(config);
    });
}

// A valid value in a higher layer wins whatever its type. With LuckyGameCD null in the third
// layer, 120 in the server layer and 200 in the native layer, the result is 120.
Json::JTokenPtr ClientConfig::operator[](std::string_view key) const {
    if (Json::JTokenPtr third = (*thirdConfig_)[key]; third->IsValid()) return third;
    if (Json::JTokenPtr server = (*serverConfig_)[key]; server->IsValid()) return server;
    return (*nativeConfig_)[key];
}

// Each Opt call falls back to the field's present value, not to its declared default. LuckyGameCD
// therefore stays 300 until a layer supplies a number, and keeps the last number if the lookup
// later yields none.
void ClientConfig::Update() {
    const ClientConfig& c = *this;
    TypeName = c["TypeName"]->OptString(TypeName);
    CanAutoLogin = c["CanAutoLogin"]->OptBool(CanAutoLogin);
    SupportPay = c["SupportPay"]->OptBool(SupportPay);
    SupportQuit = c["SupportQuit"]->OptBool(SupportQuit);
    SupportReview = c["SupportReview"]->OptBool(SupportReview);
    UseVesk = c["UseVesk"]->OptBool(UseVesk);
    VeskAppID = c["VeskAppID"]->OptString(VeskAppID);
    IsWendro = c["IsWendro"]->OptBool(IsWendro);
    IsConnectSNS = c["IsConnectSNS"]->OptBool(IsConnectSNS);
    WatchAdGuide = c["WatchAdGuide"]->OptBool(WatchAdGuide);
    SupportAW = c["SupportAW"]->OptBool(SupportAW);
    SupportVerify = c["SupportVerify"]->OptBool(SupportVerify);
    SupportIAP = c["SupportIAP"]->OptBool(SupportIAP);
    SupportFeedback = c["SupportFeedback"]->OptBool(SupportFeedback);
    SupportUserCenter = c["SupportUserCenter"]->OptBool(SupportUserCenter);
    SupportCDKey = c["SupportCDKey"]->OptBool(SupportCDKey);
    SupportQRCode = c["SupportQRCode"]->OptBool(SupportQRCode);
    SupportShare = c["SupportShare"]->OptBool(SupportShare);
    SupportLeaderboard = c["SupportLeaderboard"]->OptBool(SupportLeaderboard);
    SupportSNS = c["SupportSNS"]->OptBool(SupportSNS);
    SupportMoreGame = c["SupportMoreGame"]->OptBool(SupportMoreGame);
    SupportScan = c["SupportScan"]->OptBool(SupportScan);
    CheckUpdateURL = Plume::TarnikCenter::TarnikCenter::CheckUpdateURL();
    FeedbackURL = Plume::TarnikCenter::TarnikCenter::FeedBackURL();
    ShareURL = c["share_url"]->OptString(ShareURL);
    // Has no fallback to the present value, unlike its neighbours, so readers must allow for null.
    AdHideTime = c["AdHideTime"]->GetArray();
    extraSign = c["extraSign"]->OptInt(extraSign);
    leastConMonthSignDay4Reward = c["leastConMonthSignDay4Reward"]->OptInt(leastConMonthSignDay4Reward);
    // The layer key differs from the field name here, as with share_url, AW_WeatherId and
    // AW_IsDayNight; renaming a field must not change its key.
    AixinMaxMulGetRound = c["maxMulGetRound"]->OptInt(AixinMaxMulGetRound);
    LuckyGameADPlayTimes = c["LuckyGameADPlayTimes"]->OptInt(LuckyGameADPlayTimes);
    LuckyGameCD = c["LuckyGameCD"]->OptInt(LuckyGameCD);
    LandADUpgradeTime = c["LandADUpgradeTime"]->OptInt(LandADUpgradeTime);
    LandADEvolveTime = c["LandADEvolveTime"]->OptInt(LandADEvolveTime);
    PInterAfterGame = c["PInterAfterGame"]->OptFloat(PInterAfterGame);
    InterAfterFeed = c["InterAfterFeed"]->OptInt(InterAfterFeed);
    WeatherID = c["AW_WeatherId"]->OptInt(WeatherID);
    is_Day = c["AW_IsDayNight"]->OptBool(is_Day);
}

// Listeners run after Update so that they read the new fields. The merge works in place, so a
// pointer obtained earlier from ServerConfig() shows the new values too.
void ClientConfig::UpdateLayer(const Json::JObjectPtr& layer, const Json::JObjectPtr& config) {
    if (config) {
        layer->Merge(*config);
        Update();
    }
    RaiseOnChange();
}

void ClientConfig::UpdateNativeConfig(const Json::JObjectPtr& config) { UpdateLayer(nativeConfig_, config); }
void ClientConfig::UpdateServerConfig(const Json::JObjectPtr& config) { UpdateLayer(serverConfig_, config); }
void ClientConfig::UpdateThirdConfig(const Json::JObjectPtr& config) { UpdateLayer(thirdConfig_, config); }

// Published lists are never edited, only replaced. If another thread adds B while this one adds A
// to an empty list, the exchange fails, current becomes {B}, and next is rebuilt as {B, A};
// without the rebuild B would be lost.
void ClientConfig::AddOnChange(const ChangeListener& listener) {
    std::shared_ptr<const Multicast<>> current = onChange_.load();
    auto next = std::make_shared<const Multicast<>>(current->Plus(listener));
    while (!onChange_.compare_exchange_weak(current, next))
        next = std::make_shared<const Multicast<>>(current->Plus(listener));
}

// A notification already under way holds the older list, so a listener may still be called after
// its removal here.
void ClientConfig::RemoveOnChange(const ChangeListener& listener) {
    std::shared_ptr<const Multicast<>> current = onChange_.load();
    auto next = std::make_shared<const Multicast<>>(current->Minus(listener));
    while (!onChange_.compare_exchange_weak(current, next))
        next = std::make_shared<const Multicast<>>(current->Minus(listener));
}

void ClientConfig::RaiseOnChange() {
    std::shared_ptr<const Multicast<>> listeners = onChange_.load();
    listeners->Invoke();
}

// Leaves out Version, VersionCode and the layered fields, so the result does not restore the whole
// configuration through Set.
Json::JObjectPtr ClientConfig::ToJson() const {
    Json::JObjectPtr out = Json::JObject::New();
    out->Set("TVMode", Json::JBool::New(TVMode));
    out->Set("Log", Json::JBool::New(Log));
    out->Set("ShowFPS", Json::JBool::New(ShowFPS));
    out->Set("TarnikAppID", Json::JString::New(TarnikAppID));
    return out;
}

}  // namespace GameClient
