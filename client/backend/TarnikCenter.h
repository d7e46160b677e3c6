#pragma once
// The client of our game-service backend. It keeps a play session, records session and login events
// in files under the writable data folder ("tarnik/..."), uploads them in batches of 50, sends a
// heartbeat, keeps the remote configuration the backend hands out, and offers RequestAPI, the one
// request operation every other backend caller (purchases, redeem codes) goes through.
//
// State is static (it outlives restarts of the client, as the session must); the per-frame work sits
// on one persistent object "TarnikCenter" that Init creates.
//
// The backend's base address is the setting "backend.url" (RequestAPI posts below "<base>/api/").
// With none set, every request fails in the next frame as a network error without touching the
// network, and the event files stay where they are.
//
// How the client starts it (the seam): the analytics module implements TarnikConfig, calls
// Init(config) and then SetAccount(deviceId, "none"); the client configuration subscribes to
// OnConfigInited to fill its server layer; purchases and the redeem-code box call RequestAPI with
// the values of AppConfig() and CurUid().
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/services/Settings.h"
#include "json/JToken.h"

namespace Plume::TarnikCenter {

// What the backend needs to know of the app. The analytics module implements it; every value is read
// when it is needed, so a later change of the client configuration shows in the next upload.
class TarnikConfig {
public:
    virtual ~TarnikConfig() = default;
    virtual std::string AppID() const = 0;       // the backend's app id; empty: none
    virtual std::string UDID() const = 0;        // the device id
    virtual std::string PkgType() const = 0;     // package type, from the native layer
    virtual std::string PkgVersion() const = 0;  // version code, ".", patch version code
    virtual Data::Json::JObjectPtr DeviceInfo() const = 0;  // device description; null: none
};

// Completion of RequestAPI; exactly one of the three is set: a network error (no answer, a status
// other than 2xx, a time-out, or an answer that is not a JSON object), the backend's error text, or
// the answer's payload (a None token when the answer has none).
using ApiCallback = std::function<void(const std::optional<std::string>& netErr, const std::optional<std::string>& err,
                                       const Data::Json::JTokenPtr& ret)>;

// Subscribers to the remote configuration, raised in subscription order. A listener that throws is
// logged and the others still run.
class ConfigInitedEvent {
public:
    using Listener = std::function<void(const Data::Json::JObjectPtr& config)>;
    // Returns an id for Remove.
    int Add(Listener listener);
    void Remove(int id);
    void Clear() { listeners_.clear(); }
    bool HasSubscribers() const { return !listeners_.empty(); }
    void Raise(const Data::Json::JObjectPtr& config);

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

class TarnikCenter final : public engine::Behaviour {
public:
    static constexpr std::string_view PATH_TARNIK = "tarnik";
    static constexpr std::string_view PATH_TARNIK_EVENT = "tarnik/event";
    static constexpr std::string_view PATH_TARNIK_EVENT_PENDING = "tarnik/event/pending";
    static constexpr std::string_view PATH_CONFIG = "tarnik/config";
    static constexpr std::string_view PATH_PARAM = "tarnik/param";
    static constexpr std::string_view PATH_SESSION = "tarnik/session";
    // Plain preference entries of older versions, read once by the migration.
    static constexpr std::string_view PREF_SE_LOG = "TK_SESSION_LOG";
    static constexpr std::string_view PREF_SE_NOW = "TK_SESSION_NOW";
    static constexpr std::string_view PREF_SE_ALIVE = "TK_ALIVE";
    static constexpr std::string_view PREF_HB_INTERVAL = "TK_HB_INTERVAL";
    static constexpr std::string_view PREF_CONFIG = "TK_CONFIG";
    static constexpr int64_t SESSION_INTERVAL = 30;  // seconds
    static constexpr int LOG_BATCH_LIMIT = 50;       // events
    static constexpr int64_t LOG_SEND_INTERVAL = 5;  // seconds
    static constexpr std::string_view kObjectName = "TarnikCenter";
    static constexpr std::string_view kFormatError = "Response format error!";
    static constexpr std::string_view kNoBackendError = "No backend address";

    // "backend.url": the base address (empty: none). "backend.timeout": seconds a RequestAPI waits
    // for its answer (0 or less: for ever), default 20. "backend.event-max-age": seconds after which
    // an event file is dropped when the log rolls over, default 14 days.
    static const engine::Setting<std::string>& BaseUrlSetting();
    static const engine::Setting<double>& TimeoutSetting();
    static const engine::Setting<int64_t>& EventMaxAgeSetting();

    // Raised with Config at the end of every Init and after every upload answer whose payload is an
    // object. Subscribers are dropped when the object is destroyed (a restart).
    static ConfigInitedEvent OnConfigInited;

    // Starts or resumes the client: reads the stored files on the first call of the run, decides
    // the session, creates the object, raises OnConfigInited.
    static void Init(std::shared_ptr<TarnikConfig> config);
    // Records an account change (a "close" and a new session when another account was set).
    static void SetAccount(const std::string& uid, const std::string& name);
    static void SetValid() {}
    // One backend request: POST of the raw-deflated {"P": params} to BASE_URL + the operation name
    // in lower case with '.' as '/'. cb runs once, on the main thread, in a later frame.
    static void RequestAPI(std::string_view name, Data::Json::JTokenPtr params, ApiCallback cb);
    // Whether the feedback page has news; cb(false) on any failure. The first argument is not read.
    static void CheckFeedbackRedPoint(const Data::Json::JTokenPtr& ignored, std::function<void(bool)> cb);

    static const std::shared_ptr<TarnikConfig>& AppConfig();
    static const std::optional<std::string>& CurUid();
    static Data::Json::JObjectPtr Config();
    // The base address + "/api/"; empty when no base address is set.
    static std::string BASE_URL();
    // No backend address is set: the game plays offline and sends nothing.
    static bool IsOffline();
    // The base address + "/api/update/check"; empty when no base address is set.
    static std::string CheckUpdateURL();
    // The feedback page, its query values percent-encoded; empty when no base address is set.
    static std::string FeedBackURL();

    // Read-outs of the session and the log.
    static const std::string& sessionID();
    static int64_t sessionStart();
    static int32_t hbInterval();
    static bool isSendingLog();
    static const std::filesystem::path& curLogFile();

    // Forgets everything held in memory and ends an upload in flight, as a new process would start;
    // the files stay. Destroys the object when there is one. For tests and the program's exit.
    static void Reset();

    ~TarnikCenter() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    double heartbeatTimer_ = 0;
    double checkSendLogTimer_ = 100;  // the first frame checks for an upload at once
    int64_t lastSendLog_ = 0;
    double setAliveTimer_ = 100;  // and writes the session file at once
};

}  // namespace Plume::TarnikCenter
