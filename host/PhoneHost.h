#pragma once
// The phone application's code layer, answered in-process. It stands where the platform's Java side
// would be: the activity class "<app id>.AppActivity" (loadAll, getV), the bridge class (getFunc,
// getV, the instance accessor) and the bridge object whose methods are the numbered operations.
//
// As a phone would: one-shot callbacks are answered by id in a later frame (the next one, or when a
// video ends), named events are raised at once inside the call that raises them. What a real host
// decides is a policy from the settings "host.*" (defaults: everything succeeds, a video takes 3 s
// of unscaled time). Analytics events are appended, one JSON line each, to host/analytics.jsonl in
// the writable data folder; local notifications are kept as a schedule; every call is recorded.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/native/NativeInterop.h"
#include "engine/services/Settings.h"

namespace host {

class PhoneHost final : public engine::NativeRuntime, public std::enable_shared_from_this<PhoneHost> {
public:
    // One operation as the game called it: its number and name, its arguments as a JSON array text,
    // and the value it returned at once ("" when none).
    struct Call {
        int number = -1;
        std::string operation;
        std::string arguments;
        std::string answer;
    };
    // A callback answer as it was delivered.
    struct Delivery {
        int id = -1;
        std::string content;
        int64_t frame = 0;
    };
    struct Notification {
        std::string title;
        std::string message;
        int64_t timeMillis = 0;  // Unix milliseconds of the next showing
        bool repeatDaily = false;
    };

    // Makes a host, hooks it into the frame loop and installs it as the engine's native runtime.
    static std::shared_ptr<PhoneHost> Install();
    // Removes the installed host from the engine (it lives on while someone holds it).
    static void Uninstall();
    // The installed host, or null.
    static std::shared_ptr<PhoneHost> Current();

    PhoneHost();
    ~PhoneHost() override;
    PhoneHost(const PhoneHost&) = delete;
    PhoneHost& operator=(const PhoneHost&) = delete;

    std::shared_ptr<engine::NativeClass> FindClass(std::string_view name) override;

    // Raises a named event at once through the game's callback proxy; false when the game has not
    // registered one. content is the text of a JSON object.
    bool RaiseEvent(std::string_view name, std::string_view content);

    const std::vector<Call>& Calls() const { return calls_; }
    // The recorded calls of one operation, in order.
    std::vector<Call> CallsOf(std::string_view operation) const;
    const std::vector<Delivery>& Deliveries() const { return answers_; }
    // The scheduled notifications, repeating ones whose time has passed moved to their next day.
    std::vector<Notification> Schedule();
    // Notifications whose time came while the game ran, in order.
    const std::vector<Notification>& Shown() const { return shown_; }
    bool QuitRequested() const { return quitRequested_; }
    size_t PendingDeliveries() const { return pending_.size(); }

    static std::filesystem::path AnalyticsLog();
    static std::filesystem::path PhotoDir();
    // The method name behind an operation number; "" for a number the host does not know.
    static std::string MethodName(int number);
    static constexpr std::string_view kBridgeClass = ".platform.GameBridge";
    static constexpr std::string_view kCallbackInterface = ".platform.GameCallback";

    // Policies.
    static const engine::Setting<bool>& VideoReady();
    static const engine::Setting<bool>& VideoCompletes();
    static const engine::Setting<double>& VideoSeconds();
    static const engine::Setting<bool>& PaySucceeds();
    static const engine::Setting<bool>& LoginSucceeds();
    static const engine::Setting<bool>& SnsSucceeds();
    static const engine::Setting<bool>& PhotoSaves();
    static const engine::Setting<std::string>& InitConfig();
    static const engine::Setting<std::string>& InitLoginData();
    static const engine::Setting<std::string>& DeviceId();
    static const engine::Setting<std::string>& PackageType();
    static const engine::Setting<std::string>& ChannelName();
    static const engine::Setting<std::string>& ScheduledEvents();

private:
    class ActivityClass;
    class BridgeClass;
    class BridgeObject;
    struct Pending {
        int id = -1;
        std::string content;
        int64_t afterFrame = 0;  // delivered in a frame later than this one
        double atTime = 0;       // and not before this unscaled time
    };
    struct TimedEvent {
        double at = 0;
        std::string name;
        std::string content;
    };

    engine::NativeValue Operate(int number, const engine::NativeArgs& args);
    void Answer(int id, std::string content, double delay = 0);
    void Tick();
    void RollForward(int64_t nowMillis);
    void AppendAnalytics(const engine::NativeArgs& args);
    std::string SavePhoto(const engine::NativeArgs& args);
    std::string AppId() const;

    std::shared_ptr<ActivityClass> activity_;
    std::shared_ptr<BridgeClass> bridgeClass_;
    std::shared_ptr<BridgeObject> bridge_;
    std::shared_ptr<engine::NativeProxy> proxy_;
    std::vector<Pending> pending_;
    std::vector<TimedEvent> timedEvents_;
    std::vector<Call> calls_;
    std::vector<Delivery> answers_;
    std::vector<Notification> schedule_;
    std::vector<Notification> shown_;
    int hook_ = -1;
    bool loaded_ = false;
    bool quitRequested_ = false;
};

}  // namespace host
