/*
 * Talks to the house-ad service and keeps the newest ad that could be read. RequestAPI is the
 * common path: it posts a form, checks the JSON answer and reports success or an error text
 * through one callback; GetAd and the ad's own reward request both go through it, with forms begun
 * by BaseForm. IsShow needs no request: it reads the hide window from the client configuration.
 */
#include "client/ads/VeskAds.h"

#include <exception>
#include <utility>

#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/native/NativeModule.h"
#include "client/net/HttpManager.h"
#include "engine/services/Log.h"

namespace GameClient {

namespace Json = Plume::Data::Json;

namespace {

const engine::Setting<std::string> kUrl{"house-ads.url", "",
                                        "Base address of the house-ad service of TV builds (empty: no house ads)"};

}  // namespace

const engine::Setting<std::string>& VeskAds::UrlSetting() { return kUrl; }

engine::HttpForm VeskAds::BaseForm() {
    Client* client = Client::Ins();
    engine::HttpForm form;
    // Without a client or the part needed, the field is still sent, with an empty value.
    form.AddField("app_id", client && client->Config ? client->Config->VeskAppID : std::string());
    form.AddField("udid", client && client->Native ? client->Native->GetDeviceID() : std::string());
    return form;
}

void VeskAds::RequestAPI(const engine::HttpForm& form, std::string_view path, RequestDone onDone) {
    Plume::Http::HttpManager::SimplePost(
        kUrl.Get() + std::string(path), form,
        [onDone = std::move(onDone)](const std::optional<std::string>& error, engine::HttpRequest& www) {
            if (!onDone) return;
            if (error) {
                engine::Log::Error("[AdModule] house-ad request failed: " + *error);
                onDone(false, nullptr, *error);
                return;
            }
            try {
                Json::JTokenPtr answer = Json::JToken::OptParse(www.text(), nullptr);
                if (!answer || !answer->IsObject()) {
                    onDone(false, nullptr, "返回值为空");
                    return;
                }
                // A missing code counts as 0 and so as a failure, and a missing message becomes an
                // empty error text.
                if ((*answer)["code"]->OptInt(0) == 1) {
                    onDone(true, (*answer)["data"], "");
                } else {
                    onDone(false, nullptr, (*answer)["msg"]->OptString(""));
                }
            } catch (const std::exception& e) {
                onDone(false, nullptr, e.what());
            }
        });
}

void VeskAds::GetAd(AdDone onDone) {
    RequestAPI(BaseForm(), "/api/Adv/get_adv",
               [weak = weak_from_this(), onDone = std::move(onDone)](bool ok, const Json::JTokenPtr& data,
                                                                     const std::string& error) {
                   auto self = weak.lock();
                   if (!self) return;
                   if (!ok) {
                       if (onDone) onDone(false, nullptr, error);
                       return;
                   }
                   try {
                       // The constructor throws before the assignment, so an unreadable answer
                       // leaves the previous ad in place. A dialog still showing the old ad holds
                       // its own pointer to it.
                       self->AdInfo = std::make_shared<VeskAdInfo>(data);
                   } catch (const std::exception& e) {
                       engine::Log::Error(std::string("[AdModule] a house ad cannot be read: ") + e.what());
                       if (onDone) onDone(false, nullptr, e.what());
                       return;
                   }
                   if (onDone) onDone(true, self->AdInfo, "");
               });
}

bool VeskAds::IsShow() {
    Client* client = Client::Ins();
    const Json::JTokenPtr hide = client && client->Config ? (*client->Config)["AdHideTime"] : nullptr;
    if (!hide || !hide->IsValid()) return true;
    // Built anew on each call, so the window follows the configuration's present value.
    ShowTime.emplace(hide);
    return ShowTime->IsShow();
}

}  // namespace GameClient
