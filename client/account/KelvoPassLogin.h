#pragma once
// The client of our account service: visitor and user-name logins, registration and real-name
// card binding, by form posts below the setting "account.url". The account's name and password are
// kept in the encrypted preference store so that the next start logs in by itself; the login result
// handed on is {"type": "vesk", "appid", "openid", "token"}. With no address set every request fails
// in the next frame as a network error.
//
// Nothing here logs a password, a token, card data, the user-centre address or an answer's text.
#include <functional>
#include <string>
#include <string_view>

#include "engine/services/Settings.h"
#include "json/JToken.h"

namespace GameClient {

class KelvoPassLogin {
public:
    using JObjectPtr = Plume::Data::Json::JObjectPtr;
    // Receives the login result, or null when there is none.
    using LoginCallback = std::function<void(const JObjectPtr&)>;

    static constexpr std::string_view KELVOPASS_NAME = "vesk";
    static constexpr std::string_view KELVOPASS_VERSION = "1000000";
    static constexpr std::string_view KELVOPASS_USERNAME = "KelvoPass_Username";
    static constexpr std::string_view KELVOPASS_PASSWORD = "KelvoPass_Password";
    static constexpr std::string_view KELVOPASS_USERAGREE = "KelvoPass_UserAgree";
    static constexpr std::string_view LoginTip = "本游戏适合年满6周岁以上的用户使用，请合理控制游戏时间";

    // The account service's base address and the user centre's.
    static const engine::Setting<std::string>& UrlSetting();
    static const engine::Setting<std::string>& CenterUrlSetting();
    static std::string TERMS_URL();
    static std::string PRIVACY_URL();

    static std::string Username();
    static void SetUsername(std::string_view value);
    static std::string Password();
    static void SetPassword(std::string_view value);
    static bool UserAgree();
    static void SetUserAgree(bool value);

    static void SetAppID(std::string_view appId) { AppID = std::string(appId); }

    static void QuickLogin(LoginCallback cb);
    static void Login(std::string_view username, std::string_view password, LoginCallback cb);
    // Login with the stored name and password when both are set; otherwise cb(null) at once.
    static void AutoLogin(LoginCallback cb);
    static void Register(std::string_view username, std::string_view password, LoginCallback cb);
    // Hides the wait tip when the answer comes; cb(bound).
    static void BindCard(std::string_view cardName, std::string_view cardId, std::function<void(bool)> cb);
    static std::string FindPassword();
    static std::string UserAgreement();
    // The user centre: a QR code in TV mode, else the system browser.
    static void OpenUserCenter();
    // The user centre's address (it carries the login token).
    static std::string UserCenterUrl();

    // A login-type answer (or its transport error) as a login result, or null after a toast.
    static JObjectPtr RequestCallback(const std::string* error, std::string_view response);

    static inline std::string AppID;
    static inline std::string OpenID;
    static inline std::string Token;
    static inline bool isBindCard = false;

    // Forgets the in-memory state (a new process); for tests.
    static void ResetState();
};

}  // namespace GameClient
