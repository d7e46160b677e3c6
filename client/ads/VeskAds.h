#pragma once
// The client of our house-ad service (TV builds): form posts below the setting "house-ads.url"
// that answer {"code", "msg", "data"}, code 1 being success. It keeps the last ad fetched.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/ads/AdShowTime.h"
#include "client/ads/VeskAdInfo.h"
#include "engine/net/HttpForm.h"
#include "engine/services/Settings.h"
#include "json/JToken.h"

namespace GameClient {

class VeskAds : public std::enable_shared_from_this<VeskAds> {
public:
    using RequestDone = std::function<void(bool ok, const Plume::Data::Json::JTokenPtr& data, const std::string& error)>;
    using AdDone = std::function<void(bool ok, const VeskAdInfoPtr& ad, const std::string& error)>;

    static const engine::Setting<std::string>& UrlSetting();
    // The form fields every request starts with: the app id and the device id.
    static engine::HttpForm BaseForm();
    // Posts form to the service's base address followed by path.
    static void RequestAPI(const engine::HttpForm& form, std::string_view path, RequestDone onDone);

    void Init() { GetAd(nullptr); }
    // Make it shared: an answer that comes after it is gone is dropped.
    void GetAd(AdDone onDone);
    // False inside the configuration's hide window ("AdHideTime"); true without one.
    bool IsShow();

    VeskAdInfoPtr AdInfo;
    std::optional<AdShowTime> ShowTime;
};

}  // namespace GameClient
