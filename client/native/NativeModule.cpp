/*
 * Carries the client's requests to the Java side of the host and brings the answers back. Requests
 * go through Call, which binds to the host if needed, turns a fixed name into the host's method
 * name and invokes that on the bridge object. A request with a listener first trades it for an id
 * with Wrap and sends the id. The host answers through AndroidDelegate, given to it in Init, which
 * hands id and text to the live client's NativeDelegate. The binding and the device id are held
 * outside the module and so survive a client restart.
 */
#include "client/native/NativeModule.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/core/Defines.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "foundation/security/PlayerPrefsAES.h"

namespace GameClient {
namespace {

namespace Json = Plume::Data::Json;
using engine::NativeArgs;
using engine::NativeValue;

// The host objects in use and the interop generation they belong to; ins stays null until a
// binding has succeeded.
struct Binding {
    std::shared_ptr<engine::NativeObject> ins;
    std::shared_ptr<engine::NativeClass> nativeClass;
    uint64_t generation = 0;
};

Binding& binding() {
    static Binding b;
    return b;
}

// One per process, so a new client's module gives the same id until ClearDeviceIDCache runs.
std::string& deviceIdCache() {
    static std::string id;
    return id;
}

std::string JsonText(const Json::JObjectPtr& info) { return info ? info->ToString() : "{}"; }

// The object the host calls back; it forwards to the live client's bridge.
class AndroidDelegate final : public engine::NativeProxy {
public:
    // Reads binding().nativeClass, so GetJavaIns must have run before one is built.
    AndroidDelegate()
        : engine::NativeProxy(engine::NativeString(binding().nativeClass->CallStatic("getV", {int32_t(3)}))) {}
    void Invoke(std::string_view method, const NativeArgs& args) override {
        // Looked up on each call: the same proxy can serve a later client, and an answer that
        // arrives while there is none is dropped.
        Client* client = Client::Ins();
        NativeDelegate* delegate = client && client->Native ? client->Native->nativeDelegate() : nullptr;
        if (!delegate) return;
        const std::string content = args.size() > 1 ? engine::NativeString(args[1]) : std::string();
        if (method == "onCallback")
            delegate->OnCallback(static_cast<int>(engine::NativeInteger(args.empty() ? NativeValue{} : args[0], -1)), content);
        else if (method == "onEvent")
            delegate->OnEvent(args.empty() ? std::string() : engine::NativeString(args[0]), content);
    }
};

// A number as the host's Double: built from the number's text form.
template <class T>
double DoubleOf(T value) {
    // A float of 0.1 prints as 0.1 and reads back as the double 0.1, where a plain cast would give
    // 0.10000000149. to_chars writes no terminator, hence the byte held back for it.
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace

// The numbers are what the host's getFunc is asked for, so they must agree with the host: a number
// changed only here would lead its name to another method or to none.
const std::map<std::string, int, std::less<>>& NativeModule::funcIdMap() {
    static const std::map<std::string, int, std::less<>> table = {
        {"ins", 0},
        {"setCallback", 1},
        {"reportEvent", 2},
        {"getChannelName", 3},
        {"getPkgType", 4},
        {"getDeviceID", 5},
        {"getDeviceInfo", 6},
        {"init", 10},
        {"login", 11},
        {"logout", 12},
        {"order", 13},
        {"restore", 14},
        {"openUserCenter", 15},
        {"quit", 16},
        {"openWebView", 17},
        {"review", 18},
        {"moreGame", 19},
        {"initAds", 20},
        {"isVideoAdsReady", 21},
        {"showVideoAds", 22},
        {"showInterAds", 23},
        {"showBannerAds", 24},
        {"hideBannerAds", 25},
        {"showNativeAds", 26},
        {"hideNativeAds", 27},
        {"showFloatAds", 28},
        {"hideFloatAds", 29},
        {"initLeaderboard", 30},
        {"showLeaderboard", 31},
        {"reportLeaderboard", 32},
        {"share", 33},
        {"vibrator", 34},
        {"connectSNS", 35},
        {"localNotification", 36},
        {"cleanNotification", 37},
        {"updatePrice", 38},
        {"home", 39},
        {"checkSubscription", 40},
        {"showBoxAds", 41},
        {"hideBoxAds", 42},
        {"cameraScan", 43},
        {"savePhoto", 44},
        {"checkCloudArchive", 45},
        {"uploadCloudArchive", 46},
        {"downloadCloudArchive", 47},
        {"updateAdsConfig", 48},
    };
    return table;
}

// Works in two steps: the table turns the name into a number (login gives 11), and the host turns
// the number into a method name. Throws when the table lacks the name or the host answers with an
// empty one. The binding's class must be set.
std::string NativeModule::getFunc(std::string_view name) {
    auto it = funcIdMap().find(name);
    if (it == funcIdMap().end()) throw std::runtime_error("NativeFunc " + std::string(name) + " not found in dict");
    const std::string method =
        engine::NativeString(binding().nativeClass->CallStatic("getFunc", {int32_t(it->second)}));
    if (method.empty()) throw std::runtime_error("NativeFunc " + std::string(name) + " not found");
    return method;
}

std::shared_ptr<engine::NativeObject> NativeModule::GetJavaIns() {
    Binding& b = binding();
    // A binding holds for one interop generation; once the number has changed, everything is
    // fetched again.
    if (b.ins && b.generation == engine::NativeInterop::Generation()) return b.ins;
    b = Binding{};
    auto activity = engine::NativeInterop::FindClass(engine::NativeInterop::ApplicationIdentifier() + ".AppActivity");
    activity->CallStatic("loadAll", {});
    b.nativeClass = engine::NativeInterop::FindClass(engine::NativeString(activity->CallStatic("getV", {int32_t(2)})));
    // getFunc itself reads binding().nativeClass, so the class has to be stored before this line.
    NativeValue value = b.nativeClass->CallStatic(getFunc("ins"), {});
    auto* ins = std::get_if<std::shared_ptr<engine::NativeObject>>(&value);
    // Either the answer is no object or the object is null. The half-made binding is cleared, so
    // the next call starts afresh.
    if (!ins || !*ins) {
        b = Binding{};
        throw std::runtime_error("NativeFunc ins gave no bridge object");
    }
    b.ins = *ins;
    b.generation = engine::NativeInterop::Generation();
    return b.ins;
}

// Forgets the id in memory only; the next GetDeviceID reads the stored entry again.
void NativeModule::ClearDeviceIDCache() { deviceIdCache().clear(); }

NativeValue NativeModule::Call(std::string_view name, NativeArgs args) {
    // Must precede getFunc, which uses the class that the binding provides. Both can throw, and
    // the wrappers below let that through to their callers.
    std::shared_ptr<engine::NativeObject> ins = GetJavaIns();
    return ins->Call(getFunc(name), args);
}

// Makes the delegate on demand, so that an id can be given out before Init as well. An empty
// listener gives -1, which goes to the host in place of an id.
int NativeModule::Wrap(const NativeListener& listener) {
    if (!nativeDelegate_) nativeDelegate_ = std::make_unique<NativeDelegate>();
    return nativeDelegate_->WrapCallback(listener);
}

// Returns before the work is over: done runs one frame after the host answers init, and a host
// that never answers leaves it uncalled.
void NativeModule::Init(std::function<void()> done) {
    // The new delegate starts its ids at 1 and holds none of the listeners added earlier, so other
    // modules should register their events after this point.
    nativeDelegate_ = std::make_unique<NativeDelegate>();
    nativeDelegate_->RegisterEvent(Defines::ConfigUpdateEvent, [](const Json::JObjectPtr& config) {
        if (Client* client = Client::Ins(); client && client->Config) client->Config->UpdateThirdConfig(config);
    });
    // Needed although Call binds as well: the AndroidDelegate in the next line is built before
    // Call's body runs and already reads the bound class.
    GetJavaIns();
    Call("setCallback", {std::static_pointer_cast<engine::NativeProxy>(std::make_shared<AndroidDelegate>())});
    NativeListener onInit = [this, done = std::move(done)](const Json::JObjectPtr& answer) {
        // An empty object stands in for a null answer, so that the lookups below have something to
        // read.
        const Json::JObjectPtr object = answer ? answer : Json::JObject::New();
        Json::JTokenPtr config = (*object)["Config"];
        Json::JObjectPtr layer = config->IsObject() ? config->AsObject() : Json::JObject::New();
        if (Client* client = Client::Ins(); client && client->Config) client->Config->UpdateNativeConfig(layer);
        Json::JTokenPtr login = (*object)["LoginData"];
        // Set before done runs, so whatever done starts can read it; null when the answer holds no
        // login object.
        LoginData = login->IsObject() ? login->AsObject() : nullptr;
        if (done) done();
    };
    Call("init", {int32_t(Wrap(onInit))});
}

void NativeModule::RegisterEvent(std::string_view name, const NativeListener& listener) {
    if (!nativeDelegate_) nativeDelegate_ = std::make_unique<NativeDelegate>();
    nativeDelegate_->RegisterEvent(name, listener);
}

void NativeModule::RemoveEvent(std::string_view name, const NativeListener& listener) {
    if (nativeDelegate_) nativeDelegate_->RemoveEvent(name, listener);
}

void NativeModule::OnEvent(std::string_view name, std::string_view content) {
    if (nativeDelegate_) nativeDelegate_->OnEvent(name, content);
}

// Looks in memory, then in the encrypted store, then asks the host, with the engine's own device
// id as the last resort. A newly made id is stored as well as cached, so later runs give the same
// one even if the host's answer changes.
std::string NativeModule::GetDeviceID() {
    std::string& cached = deviceIdCache();
    if (!cached.empty()) return cached;
    std::string stored;
    try {
        stored = Plume::Security::PlayerPrefsAES::GetString(Defines::SettingUDID);
    } catch (const std::exception& e) {
        // A damaged entry is replaced below, as if there were none; its text is kept first.
        engine::Log::Error("NativeModule: the stored device id \"" + std::string(Defines::SettingUDID) +
                           "\" does not read (" + e.what() + "); a new one is made");
        Plume::Security::PlayerPrefsAES::KeepDamaged(Defines::SettingUDID);
    }
    if (!stored.empty()) return cached = stored;
    std::string id = engine::NativeString(Call("getDeviceID", {}));
    id.erase(std::remove(id.begin(), id.end(), ' '), id.end());
    if (id.empty() || id == "00000000-0000-0000-0000-000000000000") id = engine::Device::Id();
    Plume::Security::PlayerPrefsAES::SetString(Defines::SettingUDID, id);
    return cached = id;
}

// Asks nobody: Status is true each time, and cb runs before the method returns, unlike answers
// from the host, which come a frame later.
void NativeModule::RequestTracking(const NativeListener& cb) {
    if (!cb) return;
    Json::JObjectPtr answer = Json::JObject::New();
    answer->Set("Status", Json::JBool::New(true));
    cb(answer);
}

void NativeModule::ReportEvent(std::string_view actionId, const std::optional<ReportParams>& parameters) {
    engine::NativeStringMap map;
    if (parameters) {
        for (const auto& [key, value] : *parameters) {
            std::variant<std::string, double> v;
            if (const auto* text = std::get_if<std::string>(&value))
                v = *text;
            else
                v = std::visit([](const auto& n) -> double {
                    // Strings were handled above; the branch is there because visit needs the
                    // lambda to compile for every alternative.
                    if constexpr (std::is_same_v<std::decay_t<decltype(n)>, std::string>) return 0;
                    else return DoubleOf(n);
                }, value);
            // A repeated key keeps its last value, as a map does.
            const std::string& name = key;  // clang 14 cannot capture a structured binding
            // The keys a=1, b=2, a=3 give a=3, b=2: the place of the first and the value of the
            // last.
            auto same = std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.first == name; });
            if (same != map.end())
                same->second = std::move(v);
            else
                map.emplace_back(key, std::move(v));
        }
    }
    Call("reportEvent", {std::string(actionId), std::move(map)});
}

std::string NativeModule::GetChannelName() { return engine::NativeString(Call("getChannelName", {})); }
std::string NativeModule::GetPkgType() { return engine::NativeString(Call("getPkgType", {})); }
NativeModule::JObjectPtr NativeModule::GetDeviceInfo() {
    return Json::JObject::OptParse(engine::NativeString(Call("getDeviceInfo", {})));
}
// The pattern of the requests with an answer: the listener is filed before the host is called, so
// even an answer given during the call finds it.
void NativeModule::Login(const JObjectPtr& ext, const NativeListener& cb) {
    Call("login", {JsonText(ext), int32_t(Wrap(cb))});
}
void NativeModule::Logout() { Call("logout", {}); }
void NativeModule::Order(const JObjectPtr& info, const NativeListener& cb) {
    Call("order", {JsonText(info), int32_t(Wrap(cb))});
}
void NativeModule::Restore(const JObjectPtr& info, const NativeListener& cb) {
    Call("restore", {JsonText(info), int32_t(Wrap(cb))});
}
void NativeModule::OpenUserCenter() { Call("openUserCenter", {}); }
void NativeModule::Quit() { Call("quit", {}); }
void NativeModule::OpenNativeView(std::string_view url) { Call("openWebView", {std::string(url)}); }
void NativeModule::Review() { Call("review", {}); }
void NativeModule::MoreGame() { Call("moreGame", {}); }
void NativeModule::InitAds() { Call("initAds", {}); }
bool NativeModule::IsVideoAdsReady(std::string_view placement) {
    return engine::NativeBool(Call("isVideoAdsReady", {std::string(placement)}));
}
// The two listeners wait under separate ids, the start one filed first, and each is removed only
// by its own answer.
void NativeModule::ShowVideoAds(std::string_view placement, const NativeListener& start, const NativeListener& finish) {
    const int startId = Wrap(start);
    const int finishId = Wrap(finish);
    Call("showVideoAds", {std::string(placement), int32_t(startId), int32_t(finishId)});
}
void NativeModule::ShowInterAds(std::string_view placement, const NativeListener& start, const NativeListener& finish) {
    const int startId = Wrap(start);
    const int finishId = Wrap(finish);
    Call("showInterAds", {std::string(placement), int32_t(startId), int32_t(finishId)});
}
void NativeModule::ShowBannerAds(std::string_view placement) { Call("showBannerAds", {std::string(placement)}); }
void NativeModule::HideBannerAds() { Call("hideBannerAds", {}); }
void NativeModule::ShowNativeAds(std::string_view placement, std::string_view info) {
    Call("showNativeAds", {std::string(placement), std::string(info)});
}
void NativeModule::HideNativeAds() { Call("hideNativeAds", {}); }
void NativeModule::ShowFloatAds(std::string_view placement, std::string_view info) {
    Call("showFloatAds", {std::string(placement), std::string(info)});
}
void NativeModule::HideFloatAds() { Call("hideFloatAds", {}); }
void NativeModule::InitLeaderboard() { Call("initLeaderboard", {}); }
void NativeModule::ShowLeaderboard(std::string_view id) { Call("showLeaderboard", {std::string(id)}); }
void NativeModule::ReportLeaderboard(std::string_view id, std::string_view score) {
    Call("reportLeaderboard", {std::string(id), std::string(score)});
}
void NativeModule::Share(std::string_view text, std::string_view imagePath, std::string_view url) {
    Call("share", {std::string(text), std::string(imagePath), std::string(url)});
}
void NativeModule::Vibrator(int32_t duration, int32_t amplitude) { Call("vibrator", {duration, amplitude}); }
void NativeModule::ConnectSNS(std::string_view snsName, const NativeListener& cb) {
    Call("connectSNS", {std::string(snsName), int32_t(Wrap(cb))});
}
// time is in Unix milliseconds, as NotificationTime::ToTimeMillis gives it, and needs all 64 bits:
// a signed 32-bit count of milliseconds lasts less than 25 days.
void NativeModule::LocalNotification(std::string_view title, std::string_view message, int64_t time, bool isRepeatDay) {
    Call("localNotification", {std::string(title), std::string(message), time, isRepeatDay});
}
void NativeModule::CleanNotification() { Call("cleanNotification", {}); }
void NativeModule::UpdatePrice(const JObjectPtr& info) { Call("updatePrice", {JsonText(info)}); }
void NativeModule::Home() { Call("home", {}); }
void NativeModule::CheckSubscription(const JObjectPtr& info, const NativeListener& cb) {
    Call("checkSubscription", {JsonText(info), int32_t(Wrap(cb))});
}
void NativeModule::ShowBoxAds(std::string_view placement, std::string_view info) {
    Call("showBoxAds", {std::string(placement), std::string(info)});
}
void NativeModule::HideBoxAds() { Call("hideBoxAds", {}); }
void NativeModule::CameraScan(const NativeListener& cb) { Call("cameraScan", {int32_t(Wrap(cb))}); }
void NativeModule::SavePhoto(const NativeListener& cb, std::string_view fileName, std::vector<uint8_t> image) {
    const int id = Wrap(cb);
    Call("savePhoto", {int32_t(id), std::string(fileName), std::move(image)});
}
// Only the file's name is passed to the host, not its content; the same holds for the upload and
// the download below.
void NativeModule::CheckCloudArchive(std::string_view fileName, const NativeListener& cb) {
    Call("checkCloudArchive", {std::string(fileName), int32_t(Wrap(cb))});
}
void NativeModule::UploadCloudArchive(std::string_view fileName, const NativeListener& cb) {
    Call("uploadCloudArchive", {std::string(fileName), int32_t(Wrap(cb))});
}
void NativeModule::DownloadCloudArchive(std::string_view fileName, const NativeListener& cb) {
    Call("downloadCloudArchive", {std::string(fileName), int32_t(Wrap(cb))});
}
// A null info goes out as an empty object, and no answer is awaited.
void NativeModule::UpdateAdsConfig(const JObjectPtr& info) { Call("updateAdsConfig", {JsonText(info)}); }

}  // namespace GameClient
