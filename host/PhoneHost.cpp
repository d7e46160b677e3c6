/*
 * Simulates the phone side of the native bridge, answering the game's platform calls from
 * settings. FindClass resolves the activity and bridge classes; loadAll must run before the bridge
 * object is handed out, and calls on that object go to Operate. Operate returns some results
 * directly and queues others with Answer. Tick, hooked into the input phase of the frame, delivers
 * those through the proxy that setCallback stored, then raises scheduled events and shows due
 * notifications.
 */
#include "host/PhoneHost.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/Paths.h"
#include "json/JToken.h"

namespace host {
namespace {

using engine::NativeArgs;
using engine::NativeValue;
namespace Json = Plume::Data::Json;

constexpr int64_t kDayMillis = 24LL * 3600 * 1000;

// The bridge's method names, by operation number. The instance accessor (0) is a static method.
const std::map<int, std::string_view>& MethodTable() {
    // The numbers are also the case labels in Operate, so both have to change together. Numbers
    // without an entry, such as 7 to 9, have no method. The views point at string literals and
    // therefore stay valid.
    static const std::map<int, std::string_view> table = {
        {0, "getInstance"},        {1, "setCallback"},         {2, "reportEvent"},
        {3, "getChannelName"},     {4, "getPkgType"},          {5, "getDeviceID"},
        {6, "getDeviceInfo"},      {10, "init"},               {11, "login"},
        {12, "logout"},            {13, "order"},              {14, "restore"},
        {15, "openUserCenter"},    {16, "quit"},               {17, "openWebView"},
        {18, "review"},            {19, "moreGame"},           {20, "initAds"},
        {21, "isVideoAdsReady"},   {22, "showVideoAds"},       {23, "showInterAds"},
        {24, "showBannerAds"},     {25, "hideBannerAds"},      {26, "showNativeAds"},
        {27, "hideNativeAds"},     {28, "showFloatAds"},       {29, "hideFloatAds"},
        {30, "initLeaderboard"},   {31, "showLeaderboard"},    {32, "reportLeaderboard"},
        {33, "share"},             {34, "vibrator"},           {35, "connectSNS"},
        {36, "localNotification"}, {37, "cleanNotification"},  {38, "updatePrice"},
        {39, "home"},              {40, "checkSubscription"},  {41, "showBoxAds"},
        {42, "hideBoxAds"},        {43, "cameraScan"},         {44, "savePhoto"},
        {45, "checkCloudArchive"}, {46, "uploadCloudArchive"}, {47, "downloadCloudArchive"},
        {48, "updateAdsConfig"},
    };
    return table;
}

// Reverse lookup by a walk through the table. It gives -1 for an unknown name and 0 for the
// instance accessor; the bridge object refuses both.
int NumberOf(std::string_view method) {
    for (const auto& [number, name] : MethodTable())
        if (name == method) return number;
    return -1;
}

// Turns a native value into JSON for the call record and the analytics log. Bytes, objects and
// proxies become short descriptions, so the result cannot be turned back into the arguments.
Json::JTokenPtr ToJson(const NativeValue& value) {
    struct Visitor {
        Json::JTokenPtr operator()(std::monostate) const { return Json::JNull::New(); }
        Json::JTokenPtr operator()(bool b) const { return Json::JBool::New(b); }
        Json::JTokenPtr operator()(int32_t i) const { return Json::JInt::New(i); }
        Json::JTokenPtr operator()(int64_t l) const { return Json::JLong::New(l); }
        Json::JTokenPtr operator()(double d) const { return Json::JDouble::New(d); }
        Json::JTokenPtr operator()(const std::string& s) const { return Json::JString::New(s); }
        Json::JTokenPtr operator()(const engine::NativeStringMap& map) const {
            Json::JObjectPtr object = Json::JObject::New();
            for (const auto& [key, v] : map) {
                // What is not a string is read as a double; std::get would throw for a third kind
                // of value, so a new kind needs its own branch here.
                if (const auto* text = std::get_if<std::string>(&v))
                    object->Set(key, Json::JString::New(*text));
                else
                    object->Set(key, Json::JDouble::New(std::get<double>(v)));
            }
            return object;
        }
        Json::JTokenPtr operator()(const engine::NativeBytes& bytes) const {
            // Only the size is kept, so that a picture does not swell the record: 2048 bytes read
            // "<2048 bytes>".
            return Json::JString::New("<" + std::to_string(bytes.size()) + " bytes>");
        }
        Json::JTokenPtr operator()(const std::shared_ptr<engine::NativeObject>&) const {
            return Json::JString::New("<object>");
        }
        Json::JTokenPtr operator()(const std::shared_ptr<engine::NativeProxy>& proxy) const {
            return Json::JString::New(proxy ? "<proxy " + proxy->interfaceName() + ">" : "<null>");
        }
    };
    return std::visit(Visitor{}, value);
}

std::string ArgsText(const NativeArgs& args) {
    Json::JArrayPtr array = Json::JArray::New();
    for (const NativeValue& v : args) array->Add(ToJson(v));
    return array->ToString();
}

const NativeValue& Arg(const NativeArgs& args, size_t i) {
    // Static, because a reference to it is returned. An argument the game left out thus reads as
    // an empty value, and callers need no length check.
    static const NativeValue none;
    return i < args.size() ? args[i] : none;
}

int CallbackId(const NativeArgs& args, size_t i) {
    // A missing id becomes -1, which Answer takes as nobody waiting.
    return static_cast<int>(engine::NativeInteger(Arg(args, i), -1));
}

std::string StatusText(bool ok) { return ok ? R"({"Status":true})" : R"({"Status":false})"; }

// The engine's installation id in the 8-4-4-4-12 form a phone reports.
std::string UuidForm(const std::string& hex) {
    // Only a 32-character id is split, at offsets 8, 12, 16 and 20; one of another length is
    // returned unchanged.
    if (hex.size() != 32) return hex;
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

// A weak pointer, so this record does not keep the host alive; it empties by itself when the last
// owner lets go.
std::weak_ptr<PhoneHost>& installed() {
    static std::weak_ptr<PhoneHost> host;
    return host;
}

}  // namespace

// --- the three host classes -----------------------------------------------------------------------

class PhoneHost::ActivityClass final : public engine::NativeClass {
public:
    // Holds a plain reference to the host, so it must not be called after the host is destroyed.
    // The bridge class and bridge object below follow the same rule.
    explicit ActivityClass(PhoneHost& host) : host_(host) {}
    NativeValue CallStatic(std::string_view method, const NativeArgs& args) override {
        if (method == "loadAll") {
            // Opens the way to the bridge: until this is set, the bridge class refuses to hand out
            // its instance.
            host_.loaded_ = true;
            return {};
        }
        // Answers the full name of the bridge class, put together just as FindClass does it; the
        // two must stay equal or the game's next lookup finds nothing.
        if (method == "getV" && engine::NativeInteger(Arg(args, 0), -1) == 2) return host_.AppId() + std::string(kBridgeClass);
        throw engine::NativeError("AppActivity has no static method " + std::string(method));
    }

private:
    PhoneHost& host_;
};

class PhoneHost::BridgeClass final : public engine::NativeClass {
public:
    explicit BridgeClass(PhoneHost& host) : host_(host) {}
    NativeValue CallStatic(std::string_view method, const NativeArgs& args) override {
        // The game can ask for method names by number and then call them by name. An unknown
        // number gives an empty string here, not an error.
        if (method == "getFunc") return MethodName(static_cast<int>(engine::NativeInteger(Arg(args, 0), -1)));
        if (method == "getV" && engine::NativeInteger(Arg(args, 0), -1) == 3)
            return host_.AppId() + std::string(kCallbackInterface);
        if (method == MethodTable().at(0)) {
            if (!host_.loaded_) throw engine::NativeError("GameBridge used before AppActivity.loadAll");
            // Cast to the base type, since NativeValue holds a shared pointer to NativeObject and
            // not to the derived class.
            return std::static_pointer_cast<engine::NativeObject>(host_.bridge_);
        }
        throw engine::NativeError("GameBridge has no static method " + std::string(method));
    }

private:
    PhoneHost& host_;
};

class PhoneHost::BridgeObject final : public engine::NativeObject {
public:
    explicit BridgeObject(PhoneHost& host) : host_(host) {}
    NativeValue Call(std::string_view method, const NativeArgs& args) override {
        const int number = NumberOf(method);
        // Refuses 0 as well as -1: the instance accessor is static and cannot be called on the
        // object.
        if (number <= 0) throw engine::NativeError("GameBridge has no method " + std::string(method));
        return host_.Operate(number, args);
    }

private:
    PhoneHost& host_;
};

// --- settings -------------------------------------------------------------------------------------

// Declared when the program starts, so that flags and the environment can name them.
#define HOST_SETTING(Fn, Type, name, def, help)                             \
    namespace {                                                             \
    const engine::Setting<Type> k##Fn{name, def, help};                     \
    }                                                                       \
    const engine::Setting<Type>& PhoneHost::Fn() { return k##Fn; }
// Each use makes a constant at file scope and the PhoneHost accessor that returns it. Most
// settings are read at the operation that needs them, while the scheduled events are read once, in
// the constructor. This one serves both the readiness question and the showing of a video, so the
// two agree.
HOST_SETTING(VideoReady, bool, "host.video-ready", true, "Simulated phone: a rewarded video is ready to show")
HOST_SETTING(VideoCompletes, bool, "host.video-complete", true,
             "Simulated phone: a rewarded video is watched to the end (else abandoned)")
HOST_SETTING(VideoSeconds, double, "host.video-seconds", 3.0, "Simulated phone: seconds a video ad lasts")
HOST_SETTING(PaySucceeds, bool, "host.pay-success", true, "Simulated phone: payments succeed")
HOST_SETTING(LoginSucceeds, bool, "host.login-success", true, "Simulated phone: logins succeed")
HOST_SETTING(SnsSucceeds, bool, "host.sns-success", true, "Simulated phone: social-network connections succeed")
HOST_SETTING(PhotoSaves, bool, "host.photo-save", true, "Simulated phone: saving a photo succeeds")
HOST_SETTING(InitConfig, std::string, "host.config", "{}",
             "Simulated phone: the configuration object (JSON) it answers to the game's start")
HOST_SETTING(InitLoginData, std::string, "host.login-data", "",
             "Simulated phone: the stored login (JSON object) it answers to the game's start; empty: none")
HOST_SETTING(DeviceId, std::string, "host.device-id", "",
             "Simulated phone: the device id it reports; empty: the installation id")
HOST_SETTING(PackageType, std::string, "host.package-type", "official", "Simulated phone: the package type")
HOST_SETTING(ChannelName, std::string, "host.channel", "official", "Simulated phone: the channel name")
HOST_SETTING(ScheduledEvents, std::string, "host.events", "",
             "Simulated phone: named events to raise, a JSON array of {\"at\": seconds, \"event\": name, "
             "\"content\": object}")
#undef HOST_SETTING

// --- the host -------------------------------------------------------------------------------------

std::shared_ptr<PhoneHost> PhoneHost::Install() {
    auto host = std::make_shared<PhoneHost>();
    // A later Install simply replaces the host that Current returns.
    installed() = host;
    engine::NativeInterop::Install(host);
    return host;
}

void PhoneHost::Uninstall() {
    // The engine's interop is reset only while the recorded host still lives; the record is
    // cleared either way.
    if (installed().lock()) engine::NativeInterop::Install(nullptr);
    installed().reset();
}

// Null before Install, after Uninstall, or once the host has been destroyed.
std::shared_ptr<PhoneHost> PhoneHost::Current() { return installed().lock(); }

// The helpers are given *this before the host is fully built. That works because their
// constructors only store the reference and call nothing on it.
PhoneHost::PhoneHost()
    : activity_(std::make_shared<ActivityClass>(*this)),
      bridgeClass_(std::make_shared<BridgeClass>(*this)),
      bridge_(std::make_shared<BridgeObject>(*this)) {
    // The hook captures this, which is why the destructor has to remove it.
    hook_ = engine::Application::AddFrameHook(engine::FramePhase::Input, [this] { Tick(); });
    const std::string events = ScheduledEvents().Get();
    if (!events.empty()) {
        Json::JArrayPtr list = Json::JArray::OptParse(events, nullptr);
        if (!list) {
            engine::Log::Error("[PhoneHost] host.events is not a JSON array; no events scheduled");
        } else {
            for (const Json::JToken& item : *list) {
                // Defaults fill the gaps: an entry with only a name is due at second 0, so on the
                // first Tick, and carries "{}" as content.
                TimedEvent e{item["at"]->OptDouble(0), item["event"]->OptString(),
                             item["content"]->IsObject() ? item["content"]->ToString() : "{}"};
                if (e.name.empty()) {
                    engine::Log::Error("[PhoneHost] host.events: an entry without \"event\" is skipped");
                    continue;
                }
                timedEvents_.push_back(std::move(e));
            }
            // Tick looks only at the front of the list, so the times must ascend. The stable sort
            // keeps events of the same second in the order they were written.
            std::stable_sort(timedEvents_.begin(), timedEvents_.end(),
                             [](const TimedEvent& a, const TimedEvent& b) { return a.at < b.at; });
        }
    }
}

PhoneHost::~PhoneHost() { engine::Application::RemoveFrameHook(hook_); }

std::string PhoneHost::AppId() const { return engine::NativeInterop::ApplicationIdentifier(); }

std::string PhoneHost::MethodName(int number) {
    // An empty string stands for a number without a method.
    auto it = MethodTable().find(number);
    return it == MethodTable().end() ? std::string() : std::string(it->second);
}

// Compares with full names built from the application identifier. The dot is written out for the
// activity, while kBridgeClass is appended as it is and must bring its own separator. Any other
// name gives null.
std::shared_ptr<engine::NativeClass> PhoneHost::FindClass(std::string_view name) {
    const std::string app = AppId();
    if (name == app + ".AppActivity") return activity_;
    if (name == app + std::string(kBridgeClass)) return bridgeClass_;
    return nullptr;
}

std::filesystem::path PhoneHost::AnalyticsLog() { return engine::Paths::DataDir() / "host" / "analytics.jsonl"; }
std::filesystem::path PhoneHost::PhotoDir() { return engine::Paths::DataDir() / "host" / "photos"; }

// Returns copies, so the result stays valid when later calls make the record grow.
std::vector<PhoneHost::Call> PhoneHost::CallsOf(std::string_view operation) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.operation == operation) out.push_back(c);
    return out;
}

// Sends an event to the game at once, unlike the queued answers. It returns false when no callback
// is set, and the event is not kept for later. Exceptions from the game pass through to the
// caller; Tick catches them for scheduled events.
bool PhoneHost::RaiseEvent(std::string_view name, std::string_view content) {
    if (!proxy_) {
        engine::Log::Warning("[PhoneHost] event " + std::string(name) + " raised before the game set its callback");
        return false;
    }
    // Held for the call: the game may replace its proxy from inside the event.
    std::shared_ptr<engine::NativeProxy> proxy = proxy_;
    proxy->Invoke("onEvent", {std::string(name), std::string(content)});
    return true;
}

void PhoneHost::Answer(int id, std::string content, double delay) {
    if (id < 0) return;  // the game passed no listener
    // Stores the current frame with the answer, so the game's listener never runs inside the very
    // call that asked for it. A negative delay counts as none.
    pending_.push_back(Pending{id, std::move(content), engine::Time::frameCount(),
                               engine::Time::unscaledTime() + std::max(0.0, delay)});
}

// Runs once per frame hook: first the due answers, then the scheduled events, then the
// notifications. Answers and events go by unscaled engine time, notifications by the Unix clock.
void PhoneHost::Tick() {
    const int64_t frame = engine::Time::frameCount();
    const double now = engine::Time::unscaledTime();
    // Answers due now, in the order they were made; those made while delivering wait for a later frame.
    std::vector<Pending> due;
    // Due answers are moved out before any is delivered, because a listener may call the bridge
    // again and so add to pending_, which would invalidate the iterator of a loop still running
    // over it.
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Both conditions must hold: an answer made in frame 10 without delay goes out in frame 11
        // at the earliest. The tiny margin keeps rounding in the sum of time and delay from
        // costing another frame.
        if (frame > it->afterFrame && now + 1e-9 >= it->atTime) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) {
        // Recorded before delivery, so the list also contains answers that found no proxy; those
        // are dropped and not tried again.
        answers_.push_back(Delivery{p.id, p.content, frame});
        if (!proxy_) continue;
        // Held for the call, since the listener may set another callback and release this one.
        std::shared_ptr<engine::NativeProxy> proxy = proxy_;
        try {
            // Caught for each answer, so one failing listener does not keep the rest from theirs.
            proxy->Invoke("onCallback", {int32_t(p.id), p.content});
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[PhoneHost] the game's callback failed: ") + e.what());
        }
    }
    while (!timedEvents_.empty() && now + 1e-9 >= timedEvents_.front().at) {
        TimedEvent e = std::move(timedEvents_.front());
        // Taken off the list before it is raised, so an event that fails in the game is not raised
        // again on the next frame.
        timedEvents_.erase(timedEvents_.begin());
        try {
            RaiseEvent(e.name, e.content);
        } catch (const std::exception& ex) {
            engine::Log::Error("[PhoneHost] event " + e.name + " failed in the game: " + ex.what());
        }
    }
    // A notification whose time came is shown; a daily one then waits for the next day.
    const int64_t nowMillis = engine::Clock::UnixMilliseconds();
    for (auto it = schedule_.begin(); it != schedule_.end();) {
        if (it->timeMillis > nowMillis) {
            ++it;
            continue;
        }
        // Copied before the time moves on, so the shown entry keeps the moment at which it was
        // due.
        shown_.push_back(*it);
        if (it->repeatDaily) {
            it->timeMillis += kDayMillis;
            ++it;
        } else {
            it = schedule_.erase(it);
        }
    }
}

// Moves daily notifications that are due to their first time after now, keeping the time of day.
// Single ones stay where they are for Tick to show, and nothing is recorded as shown here.
void PhoneHost::RollForward(int64_t nowMillis) {
    for (Notification& n : schedule_) {
        if (!n.repeatDaily || n.timeMillis > nowMillis) continue;
        // Whole days passed plus one: 2.5 days late gives 2 + 1 = 3 days, so half a day ahead. A
        // time equal to now gives 0 + 1, a full day ahead, and is never left at now.
        n.timeMillis += ((nowMillis - n.timeMillis) / kDayMillis + 1) * kDayMillis;
    }
}

// Rolls the daily entries forward first, so their times lie ahead, then returns a copy that the
// caller may keep.
std::vector<PhoneHost::Notification> PhoneHost::Schedule() {
    RollForward(engine::Clock::UnixMilliseconds());
    return schedule_;
}

// Appends one JSON object per line with the event's name and its parameters. Parameters that are
// not a map are written as an empty object, so both keys are present in each line.
void PhoneHost::AppendAnalytics(const NativeArgs& args) {
    Json::JObjectPtr line = Json::JObject::New();
    line->Set("event", Json::JString::New(engine::NativeString(Arg(args, 0))));
    const NativeValue& params = Arg(args, 1);
    line->Set("params", std::holds_alternative<engine::NativeStringMap>(params) ? ToJson(params)
                                                                              : Json::JObject::New());
    const std::filesystem::path file = AnalyticsLog();
    std::error_code ec;
    // With an error code this does not throw; a folder that cannot be made shows up as a failed
    // stream below.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line->ToString() << "\n";
    // A stream stays failed once something went wrong, so this one check covers the opening as
    // well as the write.
    if (!out) engine::Log::Error("[PhoneHost] cannot write the analytics log " + file.string());
}

// Writes the picture in the third argument under the name in the second. The result is a JSON
// object with the path, or an empty string when the setting refuses or something fails; Operate
// sends either one to the listener.
std::string PhoneHost::SavePhoto(const NativeArgs& args) {
    if (!PhotoSaves().Get()) return "";
    // Only the last segment of the name: a photo never leaves the photo folder.
    const std::string name = std::filesystem::path(engine::NativeString(Arg(args, 1))).filename().string();
    const auto* bytes = std::get_if<engine::NativeBytes>(&Arg(args, 2));
    // The name is empty when the game passes a path ending in a slash, and "." and ".." are
    // folders, so none of these can name a file.
    if (name.empty() || name == "." || name == ".." || !bytes) {
        engine::Log::Error("[PhoneHost] savePhoto needs a file name and the picture's bytes");
        return "";
    }
    std::error_code ec;
    std::filesystem::create_directories(PhotoDir(), ec);
    // A picture already saved under the name stays: the next is "<name> (2).png", "(3)", ...
    std::filesystem::path file = PhotoDir() / name;
    // Taken from the name and not from file, which the loop overwrites. So the third "cat.png"
    // becomes "cat (3).png" and not "cat (2) (3).png".
    const std::filesystem::path stem = std::filesystem::path(name).stem(), ext = std::filesystem::path(name).extension();
    // If the check itself fails, exists returns false and the loop ends; a real problem then shows
    // when writing.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = PhotoDir() / (stem.string() + " (" + std::to_string(n) + ")" + ext.string());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    if (!out) {
        engine::Log::Error("[PhoneHost] cannot write the photo " + file.string());
        return "";
    }
    Json::JObjectPtr answer = Json::JObject::New();
    answer->Set("Path", Json::JString::New(file.string()));
    return answer->ToString();
}

// Carries out one bridge operation. The call is recorded before it runs, so it is on record even
// if the operation throws. An operation that returns nothing leaves the result empty, and its
// answer, if it has one, reaches the game through Tick.
NativeValue PhoneHost::Operate(int number, const NativeArgs& args) {
    calls_.push_back(Call{number, MethodName(number), ArgsText(args), ""});
    // An index and not a reference, because a reference into calls_ would dangle if the list grew
    // before the answer is filled in below.
    const size_t record = calls_.size() - 1;
    NativeValue result;
    switch (number) {
        case 1:  // setCallback
            // An argument that is not a proxy leaves the present callback in place.
            if (const auto* p = std::get_if<std::shared_ptr<engine::NativeProxy>>(&Arg(args, 0))) proxy_ = *p;
            break;
        case 2: AppendAnalytics(args); break;
        case 3: result = ChannelName().Get(); break;
        case 4: result = PackageType().Get(); break;
        case 5: {
            std::string id = DeviceId().Get();
            result = id.empty() ? UuidForm(engine::Device::Id()) : id;
            break;
        }
        case 6: {
            Json::JObjectPtr info = Json::JObject::New();
            info->Set("Model", Json::JString::New("Simulated phone"));
            info->Set("OS", Json::JString::New("Android 13"));
            info->Set("Language", Json::JString::New(engine::Device::Language()));
            result = info->ToString();
            break;
        }
        case 10: {  // init
            Json::JObjectPtr answer = Json::JObject::New();
            Json::JObjectPtr config = Json::JObject::OptParse(InitConfig().Get(), nullptr);
            if (!config) engine::Log::Error("[PhoneHost] host.config is not a JSON object; answering {}");
            // Config is present even when the setting cannot be parsed, as an empty object;
            // LoginData appears only when there is a stored login that parses.
            answer->Set("Config", config ? Json::JTokenPtr(config) : Json::JTokenPtr(Json::JObject::New()));
            const std::string login = InitLoginData().Get();
            if (!login.empty()) {
                if (Json::JObjectPtr data = Json::JObject::OptParse(login, nullptr))
                    answer->Set("LoginData", data);
                else
                    engine::Log::Error("[PhoneHost] host.login-data is not a JSON object; answering none");
            }
            // The listener's id is the first argument here and for savePhoto, but the second for
            // login, orders and the other simple answers.
            Answer(CallbackId(args, 0), answer->ToString());
            break;
        }
        case 11: Answer(CallbackId(args, 1), StatusText(LoginSucceeds().Get())); break;
        case 13:
            // An online order: the game asks the backend for what was paid. A refused payment answers nothing usable.
            Answer(CallbackId(args, 1), PaySucceeds().Get() ? R"({"Status":true,"isOnline":true})" : "");
            break;
        case 14:
        case 40: Answer(CallbackId(args, 1), StatusText(PaySucceeds().Get())); break;
        case 16:
            // The flag records the request on the host itself, apart from what the engine does
            // with it.
            quitRequested_ = true;
            engine::Application::Quit();
            break;
        case 21: result = VideoReady().Get(); break;
        case 22:
            // A ready video has two answers: the second argument's listener hears of the start on
            // a later frame, the third's of the end after the set seconds, 3.0 by default. If no
            // video is ready, only the end listener is answered, with a false status.
            if (VideoReady().Get()) {
                Answer(CallbackId(args, 1), "{}");
                Answer(CallbackId(args, 2), StatusText(VideoCompletes().Get()), VideoSeconds().Get());
            } else {
                Answer(CallbackId(args, 2), StatusText(false));
            }
            break;
        case 23:
            // Both answers have no delay, so the same Tick delivers them, in this order.
            Answer(CallbackId(args, 1), "{}");
            Answer(CallbackId(args, 2), "{}");
            break;
        case 35: Answer(CallbackId(args, 1), StatusText(SnsSucceeds().Get())); break;
        case 36: {
            Notification n{engine::NativeString(Arg(args, 0)), engine::NativeString(Arg(args, 1)),
                           engine::NativeInteger(Arg(args, 2)), engine::NativeBool(Arg(args, 3))};
            schedule_.push_back(std::move(n));
            // A daily time that already lies in the past is moved ahead at once, or the next Tick
            // would show it immediately. A single notification in the past is left alone and is
            // shown on that Tick.
            RollForward(engine::Clock::UnixMilliseconds());
            break;
        }
        // Drops what is still planned, daily ones included; the list of those already shown is
        // kept.
        case 37: schedule_.clear(); break;
        case 44: Answer(CallbackId(args, 0), SavePhoto(args)); break;
        default:
            // Ads, banners, web views, leaderboards, cloud archives...: taken note of, nothing to answer.
            break;
    }
    // Only direct results are noted in the call's record; queued ones are found in answers_ after
    // delivery.
    if (!std::holds_alternative<std::monostate>(result)) calls_[record].answer = ToJson(result)->ToString();
    return result;
}

}  // namespace host
