/*
 * Signs players in to the account service over HTTP form posts and keeps the resulting session in
 * static fields. Each kind of login ends in RequestCallback, which turns the reply into either
 * null or a small JSON result, refreshing the session fields and the encrypted stored credentials
 * on the way. Callers get that result through a callback once the request completes. Card binding
 * and the user-centre address reuse the session token, so they depend on an earlier successful
 * login. AppID goes into the login requests and must be set before them.
 */
#include "client/account/KelvoPassLogin.h"

#include <memory>
#include <utility>

#include "client/account/QRCodeDialog.h"
#include "client/account/ServiceTips.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/native/NativeModule.h"
#include "client/net/HttpManager.h"
#include "engine/core/Application.h"
#include "engine/net/HttpForm.h"
#include "engine/services/Log.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/localization/StringFormat.h"
#include "foundation/security/PlayerPrefsAES.h"

namespace GameClient {

namespace Json = Plume::Data::Json;
using Plume::Localization::LocalizedUtil;
using Plume::Security::PlayerPrefsAES;

namespace {

const engine::Setting<std::string> kUrl{"account.url", "",
                                        "Base address of the account service (empty: logins fail as network errors)"};
const engine::Setting<std::string> kCenterUrl{"account.center-url", "",
                                              "Base address of the account service's user-centre pages"};

// Gives an empty string while the client or its native module does not exist yet; requests then
// still go out, with an empty device field.
std::string DeviceId() {
    Client* client = Client::Ins();
    return client && client->Native ? client->Native->GetDeviceID() : std::string();
}

bool DebugLog() {
    Client* client = Client::Ins();
    return client && client->Config && client->Config->Log;
}

bool TVMode() {
    Client* client = Client::Ins();
    return client && client->Config && client->Config->TVMode;
}

// Callers build the text before this check, so its cost is paid even with logging off. They pass
// ids, versions and transport errors, not the username or password.
void DebugLine(const std::string& text) {
    if (DebugLog()) engine::Log::Info("[KelvoPass] " + text);
}

// A stored text; a value that no longer decrypts reads as absent (and is logged without itself).
std::string Stored(std::string_view key) {
    // Reading a damaged value as empty sends AutoLogin down its "nothing stored" path instead of
    // letting an exception escape from a getter.
    try {
        return PlayerPrefsAES::GetString(key, "");
    } catch (const std::exception&) {
        engine::Log::Error("[KelvoPass] a stored account value cannot be read; it counts as absent");
        return {};
    }
}

// The path is appended to the base address with no separator, so it must begin with a slash.
// onDone receives either a non-null error and empty text, or null and the reply body. Both
// arguments are valid only during the call; copy what must outlive it.
void Post(std::string_view path, const engine::HttpForm& form,
          std::function<void(const std::string* error, std::string_view text)> onDone) {
    Plume::Http::HttpManager::SimplePost(
        kUrl.Get() + std::string(path), form,
        [onDone = std::move(onDone)](const std::optional<std::string>& error, engine::HttpRequest& www) {
            if (error) {
                onDone(&*error, {});
            } else {
                onDone(nullptr, www.text());
            }
        });
}

// Shared by Login and Register, which differ here only in the path. The views are copied into the
// form before this returns, so callers may pass strings that die soon after. RequestCallback runs
// before cb, so cb already sees the new session fields.
void LoginPost(std::string_view path, std::string_view username, std::string_view password,
               KelvoPassLogin::LoginCallback cb) {
    engine::HttpForm form;
    form.AddField("username", std::string(username));
    form.AddField("pwd", std::string(password));
    form.AddField("appid", KelvoPassLogin::AppID);
    form.AddField("device", DeviceId());
    form.AddField("version", std::string(KelvoPassLogin::KELVOPASS_VERSION));
    Post(path, form, [cb = std::move(cb)](const std::string* error, std::string_view text) {
        auto result = KelvoPassLogin::RequestCallback(error, text);
        if (cb) cb(result);
    });
}

}  // namespace

const engine::Setting<std::string>& KelvoPassLogin::UrlSetting() { return kUrl; }
const engine::Setting<std::string>& KelvoPassLogin::CenterUrlSetting() { return kCenterUrl; }
std::string KelvoPassLogin::TERMS_URL() { return kUrl.Get() + "/ucenter/user/license.html"; }
std::string KelvoPassLogin::PRIVACY_URL() { return kUrl.Get() + "/ucenter/user/privacy.html"; }

std::string KelvoPassLogin::Username() { return Stored(KELVOPASS_USERNAME); }
void KelvoPassLogin::SetUsername(std::string_view value) { PlayerPrefsAES::SetString(KELVOPASS_USERNAME, value); }
std::string KelvoPassLogin::Password() { return Stored(KELVOPASS_PASSWORD); }
void KelvoPassLogin::SetPassword(std::string_view value) { PlayerPrefsAES::SetString(KELVOPASS_PASSWORD, value); }
// The flag is stored as text and compared exactly: a missing, unreadable or differently cased
// value such as "true" counts as not agreed.
bool KelvoPassLogin::UserAgree() {
    const std::string text = Stored(KELVOPASS_USERAGREE);
    return text == "True";
}
void KelvoPassLogin::SetUserAgree(bool value) {
    PlayerPrefsAES::SetString(KELVOPASS_USERAGREE, value ? "True" : "False");
}

// Sends no credentials, only the app, device and version. If the reply carries a username and
// password, RequestCallback stores them, and a later AutoLogin can use them.
void KelvoPassLogin::QuickLogin(LoginCallback cb) {
    const std::string device = DeviceId();
    DebugLine(Plume::Localization::StringFormat::Format("QuickLogin: AppID={0} Device={1} Version={2}",
                                                        {AppID, device, std::string(KELVOPASS_VERSION)}));
    ServiceTips::ShowWait();
    engine::HttpForm form;
    form.AddField("appid", AppID);
    form.AddField("device", device);
    form.AddField("version", std::string(KELVOPASS_VERSION));
    Post("/ucenter/user/login_with_visitor", form, [cb = std::move(cb)](const std::string* error, std::string_view text) {
        auto result = RequestCallback(error, text);
        if (cb) cb(result);
    });
}

void KelvoPassLogin::Login(std::string_view username, std::string_view password, LoginCallback cb) {
    DebugLine(Plume::Localization::StringFormat::Format("Login: AppID={0} Device={1} Version={2}",
                                                        {AppID, DeviceId(), std::string(KELVOPASS_VERSION)}));
    LoginPost("/ucenter/user/login_with_username", username, password, std::move(cb));
}

void KelvoPassLogin::AutoLogin(LoginCallback cb) {
    const std::string username = Username(), password = Password();
    if (username.empty() || password.empty()) {
        // Runs cb before AutoLogin returns, with no request and no toast. The null is the same
        // value a failed login gives, so the callback cannot tell the two apart.
        if (cb) cb(nullptr);
        return;
    }
    Login(username, password, std::move(cb));
}

void KelvoPassLogin::Register(std::string_view username, std::string_view password, LoginCallback cb) {
    DebugLine(Plume::Localization::StringFormat::Format("Register: AppID={0} Device={1} Version={2}",
                                                        {AppID, DeviceId(), std::string(KELVOPASS_VERSION)}));
    ServiceTips::ShowWait();
    LoginPost("/ucenter/user/register_with_username", username, password, std::move(cb));
}

// Token is read when the request is built, so a login must have filled it by then.
void KelvoPassLogin::BindCard(std::string_view cardName, std::string_view cardId, std::function<void(bool)> cb) {
    ServiceTips::ShowWait();
    engine::HttpForm form;
    form.AddField("cardname", std::string(cardName));
    form.AddField("cardid", std::string(cardId));
    form.AddField("token", Token);
    Post("/ucenter/user/bind_card", form, [cb = std::move(cb)](const std::string* error, std::string_view text) {
        ServiceTips::HideWait();
        // Cleared before the reply is judged, so a failed attempt also drops a true left by an
        // earlier login or binding.
        isBindCard = false;
        if (error) {
            DebugLine("BindCard Error: " + *error);
            ServiceTips::Toast(*error);
        } else {
            Json::JObjectPtr answer = Json::JObject::OptParse(text);
            // Only code 0 is success. A reply of {"code":0} binds the card; one without a code
            // reads as -1 and fails.
            isBindCard = (*answer)["code"]->OptInt(-1) == 0;
            if (!isBindCard) {
                const Json::JTokenPtr msg = (*answer)["msg"];
                ServiceTips::Toast(msg->IsValid() ? msg->OptString() : std::string("实名认证失败"));
            }
        }
        if (cb) cb(isBindCard);
    });
}

std::string KelvoPassLogin::FindPassword() { return kUrl.Get() + "/ucenter/user/reset_password.html"; }
std::string KelvoPassLogin::UserAgreement() { return kUrl.Get() + "/ucenter/user/license.html"; }

// Built afresh on each call because OpenID and Token change with each login; before one they go in
// as empty strings.
std::string KelvoPassLogin::UserCenterUrl() {
    Json::JObjectPtr data = Json::JObject::New();
    data->Set("appid", Json::JString::New(AppID));
    data->Set("device", Json::JString::New(DeviceId()));
    data->Set("openid", Json::JString::New(OpenID));
    data->Set("token", Json::JString::New(Token));
    data->Set("username", Json::JString::New(Username()));
    data->Set("redirect", Json::JBool::New(false));
    // The page reads the JSON text as it stands after "data=".
    return kCenterUrl.Get() + "/user/my.html?data=" + data->ToString();
}

void KelvoPassLogin::OpenUserCenter() {
    const std::string url = UserCenterUrl();
    // In TV mode the address is shown as a QR code, to be opened on another device, instead of in
    // a browser here.
    if (TVMode()) {
        UI::QRCodeDialog::Show(url);
    } else {
        engine::Application::OpenURL(url);
    }
}

// Both failure paths show a toast and return null before anything is written, so the previous
// session and stored credentials survive a failed login. Transport errors show a general localized
// message and leave the detail to the debug log; refusals by the service show its own msg when
// there is one.
KelvoPassLogin::JObjectPtr KelvoPassLogin::RequestCallback(const std::string* error, std::string_view response) {
    if (error) {
        DebugLine("RequestCallback: " + *error);
        ServiceTips::Toast(LocalizedUtil::T("GAMECLIENT_KELVOPASSLOGIN_REQUESTCALLBACK_1"));
        return nullptr;
    }
    Json::JObjectPtr answer = Json::JObject::OptParse(response);
    if ((*answer)["code"]->OptInt(-1) != 0) {
        const Json::JTokenPtr msg = (*answer)["msg"];
        ServiceTips::Toast(msg->IsValid() ? msg->OptString()
                                           : LocalizedUtil::T("GAMECLIENT_KELVOPASSLOGIN_REQUESTCALLBACK"));
        return nullptr;
    }
    // A reply with code 0 but no data object falls back to an empty one, so it still counts as a
    // login, with empty OpenID and Token.
    Json::JObjectPtr data = (*answer)["data"]->OptObject(Json::JObject::New());
    const Json::JTokenPtr username = (*data)["username"], password = (*data)["password"];
    // Stored credentials change only when the reply names them. Login itself does not save what
    // was typed, so a reply without these fields leaves the older pair for AutoLogin.
    if (username->IsValid()) SetUsername(username->OptString());
    if (password->IsValid()) SetPassword(password->OptString());
    // Unlike the credentials, these are overwritten on every success: a field missing from the
    // reply clears the old value rather than keeping it from another account.
    OpenID = (*data)["open_id"]->OptString("");
    Token = (*data)["token"]->OptString("");
    isBindCard = (*data)["id_card"]->OptBool(false);
    Json::JObjectPtr result = Json::JObject::New();
    result->Set("type", Json::JString::New(KELVOPASS_NAME));
    result->Set("appid", Json::JString::New(AppID));
    result->Set("openid", Json::JString::New(OpenID));
    result->Set("token", Json::JString::New(Token));
    return result;
}

// Forgets the session in memory only; the stored username, password and agreement remain, so
// AutoLogin can still find them. AppID is cleared too and has to be set again before the next
// login.
void KelvoPassLogin::ResetState() {
    AppID.clear();
    OpenID.clear();
    Token.clear();
    isBindCard = false;
}

}  // namespace GameClient
