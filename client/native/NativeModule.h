#pragma once
// The only road into the phone application's code layer. Operations are called by name; each name
// has a fixed operation number, and the host names the method behind each number. Answers come back
// as numbered one-shot callbacks (run one frame after the host answers) and as named events (run at
// once, inside the host's call).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "client/core/BaseModule.h"
#include "client/native/NativeDelegate.h"
#include "engine/native/NativeInterop.h"
#include "json/JToken.h"

namespace GameClient {

class NativeModule final : public BaseModule {
public:
    using JObjectPtr = Plume::Data::Json::JObjectPtr;
    // An analytics parameter: text, or a number of a built-in type.
    using ReportValue = std::variant<std::string, int32_t, int64_t, uint64_t, float, double>;
    using ReportParams = std::vector<std::pair<std::string, ReportValue>>;

    // Connects to the host, listens to "Config.Update", hands over the callback proxy and calls
    // "init"; done runs one frame after the host answers, once the answer's "Config" is merged into
    // the native layer and its "LoginData" kept.
    void Init(std::function<void()> done) override;

    void RegisterEvent(std::string_view name, const NativeListener& listener);
    void RemoveEvent(std::string_view name, const NativeListener& listener);
    // Delivers a named event as if the host had raised it.
    void OnEvent(std::string_view name, std::string_view content);
    // The cached id, else the stored "UDID", else the host's id without spaces (the installation id
    // when the host has none or reports the all-zero id), stored and cached.
    std::string GetDeviceID();
    // No host call: cb (when given) gets {"Status": true} at once.
    void RequestTracking(const NativeListener& cb);

    void ReportEvent(std::string_view actionId, const std::optional<ReportParams>& parameters);
    std::string GetChannelName();
    std::string GetPkgType();
    JObjectPtr GetDeviceInfo();
    void Login(const JObjectPtr& ext, const NativeListener& cb);
    void Logout();
    void Order(const JObjectPtr& info, const NativeListener& cb);
    void Restore(const JObjectPtr& info, const NativeListener& cb);
    void OpenUserCenter();
    void Quit();
    void OpenNativeView(std::string_view url);
    void Review();
    void MoreGame();
    void InitAds();
    bool IsVideoAdsReady(std::string_view placement);
    void ShowVideoAds(std::string_view placement, const NativeListener& start, const NativeListener& finish);
    void ShowInterAds(std::string_view placement, const NativeListener& start, const NativeListener& finish);
    void ShowBannerAds(std::string_view placement);
    void HideBannerAds();
    void ShowNativeAds(std::string_view placement, std::string_view info);
    void HideNativeAds();
    void ShowFloatAds(std::string_view placement, std::string_view info);
    void HideFloatAds();
    void InitLeaderboard();
    void ShowLeaderboard(std::string_view id = {});
    void ReportLeaderboard(std::string_view id, std::string_view score);
    void Share(std::string_view text, std::string_view imagePath = {}, std::string_view url = {});
    void Vibrator(int32_t duration, int32_t amplitude);
    void ConnectSNS(std::string_view snsName, const NativeListener& cb);
    void LocalNotification(std::string_view title, std::string_view message, int64_t time, bool isRepeatDay);
    void CleanNotification();
    void UpdatePrice(const JObjectPtr& info);
    void Home();
    void CheckSubscription(const JObjectPtr& info, const NativeListener& cb);
    void ShowBoxAds(std::string_view placement, std::string_view info);
    void HideBoxAds();
    void CameraScan(const NativeListener& cb);
    void SavePhoto(const NativeListener& cb, std::string_view fileName, std::vector<uint8_t> image);
    void CheckCloudArchive(std::string_view fileName, const NativeListener& cb);
    void UploadCloudArchive(std::string_view fileName, const NativeListener& cb);
    void DownloadCloudArchive(std::string_view fileName, const NativeListener& cb);
    void UpdateAdsConfig(const JObjectPtr& info);

    // The operation table: name -> number.
    static const std::map<std::string, int, std::less<>>& funcIdMap();
    // The host's method name of an operation; throws std::runtime_error for a name the table lacks
    // ("NativeFunc <name> not found in dict") or a number the host cannot name ("... not found").
    static std::string getFunc(std::string_view name);
    // The host's bridge object, bound on first use and kept (a newly installed host binds anew).
    static std::shared_ptr<engine::NativeObject> GetJavaIns();
    // Forgets the cached device id, as a new process would; for tests.
    static void ClearDeviceIDCache();

    NativeDelegate* nativeDelegate() const { return nativeDelegate_.get(); }
    // The login the host's start answer carried, for the login module; null when none.
    JObjectPtr LoginData;

private:
    engine::NativeValue Call(std::string_view name, engine::NativeArgs args);
    int Wrap(const NativeListener& listener);

    std::unique_ptr<NativeDelegate> nativeDelegate_;
};

}  // namespace GameClient
