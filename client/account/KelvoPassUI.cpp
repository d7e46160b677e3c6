/*
 * Runs the account dialog: a tap becomes checked input, then a KelvoPassLogin request, then either
 * a result for the opener or the card-binding panel. Show overlays the template, OnUIShowArgs
 * resets the state for the new showing, and SetData fills the panels before ShowUI picks one. Two
 * members fence the requests: busy_ holds back a second one, and showing_ tells an answer of an
 * earlier showing from a current one. DoClose and OnUIClose both empty OnLogin before calling it,
 * so whichever comes first is the one that answers.
 */
#include "client/account/KelvoPassUI.h"

#include <any>
#include <map>
#include <regex>

#include "client/account/KelvoPassLogin.h"
#include "client/account/ServiceTips.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/native/NativeModule.h"
#include "engine/core/Application.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Fields.h"
#include "engine/services/Log.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/qr/QRGenerator.h"
#include "foundation/ui/ModMenu.h"

namespace GameClient {

ENGINE_REGISTER_COMPONENT(KelvoPassUI, "KelvoPassUI");

namespace {

using Plume::Localization::LocalizedUtil;

// The text's code points as wide characters (32 bits here); a broken byte stands for itself.
std::wstring Wide(std::string_view s) {
    // Decodes UTF-8 by its lead byte. "é" is C3 A9: C3 >> 5 is 6, so one more byte follows, and
    // 0x03 shifted by six bits and joined with 0x29 gives 0xE9. The patterns' length limits need
    // this: a Chinese name of two characters is six bytes but must count as 2.
    std::wstring out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        uint32_t cp = extra <= 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
            } else {
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
            }
        }
        // A stray, cut or invalid byte costs one U+FFFD and one step, so decoding resumes at the
        // very next byte. None of the four patterns accepts U+FFFD, so text with a broken byte
        // fails each check.
        if (!ok) {
            out.push_back(static_cast<wchar_t>(0xFFFD));
            ++i;
            continue;
        }
        out.push_back(static_cast<wchar_t>(cp));
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// regex_match has to cover the whole text, so a valid part inside a longer input is not enough.
bool Matches(const std::wregex& pattern, std::string_view text) { return std::regex_match(Wide(text), pattern); }

// Compiled at the first call and kept. "ab_12" fails with five characters, "ab_123" passes.
const std::wregex& UsernamePattern() {
    static const std::wregex p(L"^[a-zA-Z0-9_]{6,16}$");
    return p;
}
const std::wregex& PasswordPattern() {
    // "=-_" is a range: it holds "@" and the capital letters.
    static const std::wregex p(L"^[A-Za-z0-9+=-_.,<>?]{6,16}$");
    return p;
}
const std::wregex& NamePattern() {
    static const std::wregex p(L"^[\u4E00-\u9FA5\uf900-\ufa2d\u00B7s]{2,20}$");
    return p;
}
// In the long form the birth date starts at the seventh character: 19900307 reads as century 19,
// year 90, month 03, day 07. [0-2][1-9] leaves out the days ending in 0, hence 10, 20 and 30
// beside it, and day 00 is refused. The last character is checked for its form alone.
const std::wregex& CardPattern() {
    // The 18-character form, then the older 15-digit one (six digits of place, a two-digit year,
    // month, day and three digits of order).
    static const std::wregex p(
        L"^[1-9]\\d{5}(18|19|([23]\\d))\\d{2}((0[1-9])|(10|11|12))(([0-2][1-9])|10|20|30|31)\\d{3}[0-9Xx]$|"
        L"^[1-9]\\d{5}\\d{2}((0[1-9])|(10|11|12))(([0-2][1-9])|10|20|30|31)\\d{3}$");
    return p;
}

// Null while there is no client or it has no configuration, so callers test the result.
ClientConfig* Config() {
    Client* client = Client::Ins();
    return client ? client->Config.get() : nullptr;
}

// With no configuration the type name is empty and contains neither word, so the answer is true;
// SetData therefore tests the configuration itself before it asks.
bool ShowsRecoveryAndTerms(const ClientConfig* config) {
    const std::string type = config ? config->TypeName : std::string();
    return type.find("base") == std::string::npos && type.find("google") == std::string::npos;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

void OpenWebView(const std::string& url) {
    Client* client = Client::Ins();
    if (client && client->Native) client->Native->OpenNativeView(url);
}

}  // namespace

bool KelvoPassUI::MatchUsername(std::string_view text) { return Matches(UsernamePattern(), text); }
bool KelvoPassUI::MatchPassword(std::string_view text) { return Matches(PasswordPattern(), text); }
bool KelvoPassUI::MatchName(std::string_view text) { return Matches(NamePattern(), text); }
bool KelvoPassUI::MatchCard(std::string_view text) { return Matches(CardPattern(), text); }

void KelvoPassUI::Show(const std::string& appId, LoginCallback onLogin, Panel panel) {
    KelvoPassLogin::SetAppID(appId);
    UI::ModMenu* root = UI::ModMenu::Ins();
    // Without a dialog stack the opener still gets its null at once and is not left waiting.
    if (!root) {
        engine::Log::Error("[KelvoPass] the account dialog needs the dialog stack");
        if (onLogin) onLogin(nullptr);
        return;
    }
    // The values stand in the order of OnUIShowArgs's parameters, and std::any keeps their exact
    // types, so a change to that signature has to be made here too.
    root->Overlay({kTemplate}, {std::any(appId), std::any(std::move(onLogin)), std::any(panel)});
}

void KelvoPassUI::Awake() {
    const std::map<std::string, void (KelvoPassUI::*)(), std::less<>> handlers = {
        {"ShowLogin", &KelvoPassUI::ShowLogin},       {"ShowRegister", &KelvoPassUI::ShowRegister},
        {"ShowFindPassword", &KelvoPassUI::ShowFindPassword}, {"DoQuickLogin", &KelvoPassUI::DoQuickLogin},
        {"DoLogin", &KelvoPassUI::DoLogin},           {"DoRegister", &KelvoPassUI::DoRegister},
        {"DoFindPassword", &KelvoPassUI::DoFindPassword}, {"DoBindCard", &KelvoPassUI::DoBindCard},
        {"DoFeedBack", &KelvoPassUI::DoFeedBack},     {"DoTerms", &KelvoPassUI::DoTerms},
        {"DoPrivacy", &KelvoPassUI::DoPrivacy},       {"DoClose", &KelvoPassUI::DoClose},
    };
    // Each listener holds a Ref and tests it at the tap, and copies the member pointer out of the
    // map, which is gone when Awake returns. Buttons whose node name is not in the map are left
    // alone.
    engine::Ref<KelvoPassUI> self(this);
    for (engine::Button* button : GetComponentsInChildren<engine::Button>(true)) {
        auto found = handlers.find(button->gameObject()->name());
        if (found == handlers.end()) continue;
        button->onClick.AddListener([self, handler = found->second] {
            if (self) ((*self).*handler)();
        });
    }
}

// busy_ must be cleared here: an answer to an earlier showing fails StillOpen and never touches
// it. Raising showing_ is what makes such an answer stale, even though the dialog is open again.
void KelvoPassUI::OnUIShowArgs(const std::string& /*appId*/, const LoginCallback& onLogin, Panel panel) {
    OnLogin = onLogin;
    loginData = nullptr;
    uiType = panel;
    open_ = true;
    busy_ = false;
    ++showing_;
    SetData();
}

void KelvoPassUI::OnUIClose() {
    open_ = false;
    busy_ = false;
    // The pooled dialog keeps no typed password.
    for (auto* input : {inpLoginPassword.get(), inpRegisterPassword.get(), inpRegisterCheck.get(), inpCardID.get()}) {
        if (input) input->SetTextWithoutNotify("");
    }
    // Still set only if DoClose has not answered already. The member is emptied before the call,
    // so a callback that comes back into the dialog cannot be run twice; the explicit null is
    // needed because a moved-from std::function has no specified content.
    if (OnLogin) {
        LoginCallback cb = std::move(OnLogin);
        OnLogin = nullptr;
        cb(nullptr);
    }
}

void KelvoPassUI::SetData() {
    ClientConfig* config = Config();
    SetActive(goLogin, false);
    SetActive(goRegister, false);
    SetActive(goFindPassword, false);
    SetActive(goAbout, false);
    SetActive(goFindPasswordButton, config && config->SupportQRCode && ShowsRecoveryAndTerms(config));
    const bool tv = config && config->TVMode;
    if (txtTip) {
        txtTip->gameObject()->SetActive(tv);
        txtTip->SetText(std::string(KelvoPassLogin::LoginTip));
    }
    const bool chinese = Plume::Localization::Localization::Language() == Plume::Localization::LanguageEnum::zh;
    for (auto& go : goCNs) SetActive(go, chinese);
    for (auto& go : goENs) SetActive(go, !chinese);
    // The stored account is put into the fields on each showing, replacing what was left from the
    // one before. The WithoutNotify setters keep this from counting as the player's typing.
    username = KelvoPassLogin::Username();
    password = KelvoPassLogin::Password();
    if (inpLoginUserName) inpLoginUserName->SetTextWithoutNotify(username);
    if (inpLoginPassword) inpLoginPassword->SetTextWithoutNotify(password);
    if (txtVersion) txtVersion->SetText("v" + (config ? config->Version : std::string()));
    ShowUI(uiType);
}

// Switches to one panel by setting all five, so a panel left on from before goes off. Both ticks
// are reloaded from the stored agreement on each switch. uiType stays as the opener set it.
void KelvoPassUI::ShowUI(Panel type) {
    const bool agreed = KelvoPassLogin::UserAgree();
    if (togLoginCheck) togLoginCheck->SetIsOnWithoutNotify(agreed);
    if (togRegiserCheck) togRegiserCheck->SetIsOnWithoutNotify(agreed);
    SetActive(goLogin, type == Panel::Login);
    SetActive(goRegister, type == Panel::Register);
    SetActive(goFindPassword, type == Panel::FindPassword);
    SetActive(goBindCard, type == Panel::BindCard);
    SetActive(goAbout, type == Panel::About);
}

void KelvoPassUI::ShowLogin() { ShowUI(Panel::Login); }

// The terms tip is set after ShowUI, by the same rule on the configuration's type name that
// SetData applies to the recovery button.
void KelvoPassUI::ShowRegister() {
    ShowUI(Panel::Register);
    SetActive(goArgeementTip, ShowsRecoveryAndTerms(Config()));
}

void KelvoPassUI::ShowFindPassword() {
    ShowUI(Panel::FindPassword);
    if (imgQRCode) imgQRCode->SetTexture(Plume::QR::QRGenerator::EncodeString(KelvoPassLogin::FindPassword()));
}

// Marks the dialog busy at once, so call it only when the request is really being sent, after the
// input checks. If showing 3 sends a request and the dialog is reopened as showing 4, the answer
// still carries 3 and is dropped.
KelvoPassUI::LoginCallback KelvoPassUI::Guarded(std::function<void(KelvoPassUI&, const JObjectPtr&)> onAnswer) {
    busy_ = true;
    return [self = engine::Ref<KelvoPassUI>(this), showing = showing_, onAnswer = std::move(onAnswer)](
               const JObjectPtr& data) {
        // Comes before the test, because the wait tip lies outside the dialog and must go even
        // when the dialog has closed.
        ServiceTips::HideWait();
        if (!self || !self->StillOpen(showing)) return;
        self->busy_ = false;
        onAnswer(*self, data);
    };
}

void KelvoPassUI::DoQuickLogin() {
    if (busy_) return;
    ServiceTips::ShowWait();
    KelvoPassLogin::QuickLogin(Guarded([](KelvoPassUI& ui, const JObjectPtr& data) { ui.ReqCallback(data); }));
}

void KelvoPassUI::DoLogin() {
    if (busy_) return;
    if (togLoginCheck && !togLoginCheck->isOn()) {
        ServiceTips::Toast(LocalizedUtil::T("UI_KELVOPASSUI_DOCHECK"));
        return;
    }
    username = inpLoginUserName ? inpLoginUserName->text() : std::string();
    password = inpLoginPassword ? inpLoginPassword->text() : std::string();
    // Only emptiness is checked here; the patterns apply to new accounts, and the service judges
    // an existing name and password.
    if (username.empty() || password.empty()) {
        ServiceTips::Toast(LocalizedUtil::T(username.empty() ? "UI_KELVOPASSUI_DOLOGIN" : "UI_KELVOPASSUI_DOLOGIN_1"));
        ShowLogin();
        return;
    }
    ServiceTips::ShowWait();
    KelvoPassLogin::Login(username, password,
                          Guarded([](KelvoPassUI& ui, const JObjectPtr& data) { ui.ReqCallback(data); }));
}

void KelvoPassUI::DoRegister() {
    if (busy_) return;
    const std::string name = inpRegisterUserName ? inpRegisterUserName->text() : std::string();
    const std::string pwd = inpRegisterPassword ? inpRegisterPassword->text() : std::string();
    const std::string check = inpRegisterCheck ? inpRegisterCheck->text() : std::string();
    // The first failed check decides the one toast shown. A four-character name such as "ab_1"
    // stops at the pattern check, before the password's form or its repetition is looked at.
    const char* failed = nullptr;
    if (togRegiserCheck && !togRegiserCheck->isOn()) {
        failed = "UI_KELVOPASSUI_DOCHECK";
    } else if (name.empty()) {
        failed = "UI_KELVOPASSUI_DOLOGIN";
    } else if (pwd.empty()) {
        failed = "UI_KELVOPASSUI_DOLOGIN_1";
    } else if (check.empty()) {
        failed = "UI_KELVOPASSUI_DOREGISTER";
    } else if (!MatchUsername(name)) {
        failed = "UI_KELVOPASSUI_DOREGISTER_1";
    } else if (!MatchPassword(pwd)) {
        failed = "UI_KELVOPASSUI_DOREGISTER_2";
    } else if (check != pwd) {
        failed = "UI_KELVOPASSUI_DOREGISTER_3";
    }
    if (failed) {
        ServiceTips::Toast(LocalizedUtil::T(failed));
        return;
    }
    KelvoPassLogin::Register(name, pwd, Guarded([](KelvoPassUI& ui, const JObjectPtr& data) { ui.ReqCallback(data); }));
}

// In TV mode the address is shown as a QR code on the recovery panel; otherwise the system browser
// opens it.
void KelvoPassUI::DoFindPassword() {
    ClientConfig* config = Config();
    if (config && config->TVMode) {
        ShowFindPassword();
    } else {
        engine::Application::OpenURL(KelvoPassLogin::FindPassword());
    }
}

void KelvoPassUI::DoBindCard() {
    if (busy_) return;
    const std::string name = inpCardName ? inpCardName->text() : std::string();
    const std::string card = inpCardID ? inpCardID->text() : std::string();
    const char* failed = nullptr;
    if (name.empty()) {
        failed = "请输入姓名";
    } else if (!MatchName(name)) {
        failed = "您输入的姓名不正确";
    } else if (card.empty()) {
        failed = "请输入身份证号";
    } else if (!MatchCard(card)) {
        failed = "您输入的身份证号不正确";
    }
    if (failed) {
        ServiceTips::Toast(failed);
        return;
    }
    busy_ = true;
    // Guarded does not fit, since this answer is a bool, so the lambda repeats its test of the
    // showing. A refusal clears busy_ and leaves the panel open for another try.
    KelvoPassLogin::BindCard(name, card, [self = engine::Ref<KelvoPassUI>(this), showing = showing_](bool bound) {
        if (!self || !self->StillOpen(showing)) return;
        self->busy_ = false;
        if (!bound) return;  // the client has told why
        ServiceTips::Toast("实名注册成功");
        self->DoClose();
    });
}

void KelvoPassUI::DoFeedBack() {
    ClientConfig* config = Config();
    OpenWebView(config ? config->FeedbackURL : std::string());
}

void KelvoPassUI::DoTerms() { OpenWebView(KelvoPassLogin::TERMS_URL()); }
void KelvoPassUI::DoPrivacy() { OpenWebView(KelvoPassLogin::PRIVACY_URL()); }

void KelvoPassUI::DoClose() {
    if (!open_) return;
    // The result goes out before the group closes. OnLogin is then empty, so the OnUIClose that
    // follows does not add a null. loginData is null when no login succeeded in this showing.
    if (OnLogin) {
        LoginCallback cb = std::move(OnLogin);
        OnLogin = nullptr;
        cb(loginData);
    }
    // Only this dialog's own group closes, wherever it lies on the stack.
    UI::ModMenu* root = UI::ModMenu::Ins();
    if (root) {
        if (auto group = root->GroupOf(gameObject())) root->Close(group.get(), false);
    }
}

// The common end of quick login, login and registration. On null the current panel stays for
// another try. When no card is bound yet, the result waits in loginData, and closing the card
// panel with DoClose still hands it on, bound or not.
void KelvoPassUI::ReqCallback(const JObjectPtr& data) {
    ServiceTips::HideWait();
    KelvoPassLogin::SetUserAgree(true);
    if (!data) return;
    loginData = data;
    if (KelvoPassLogin::isBindCard) {
        DoClose();
    } else {
        ShowUI(Panel::BindCard);
    }
}

// The strings are the keys, separate from the member names, so keep them when a member is renamed.
// References may stay unset; the code above tests each before use.
void KelvoPassUI::Serialize(engine::Fields& f) {
    f("goLogin", goLogin);
    f("goRegister", goRegister);
    f("goFindPassword", goFindPassword);
    f("goBindCard", goBindCard);
    f("goAbout", goAbout);
    f("goFindPasswordButton", goFindPasswordButton);
    f("goArgeementTip", goArgeementTip);
    f("inpLoginUserName", inpLoginUserName);
    f("inpLoginPassword", inpLoginPassword);
    f("inpRegisterUserName", inpRegisterUserName);
    f("inpRegisterPassword", inpRegisterPassword);
    f("inpRegisterCheck", inpRegisterCheck);
    f("inpCardName", inpCardName);
    f("inpCardID", inpCardID);
    f("imgQRCode", imgQRCode);
    f("txtTip", txtTip);
    f("txtVersion", txtVersion);
    f("togLoginCheck", togLoginCheck);
    f("togRegiserCheck", togRegiserCheck);
    f("goCNs", goCNs);
    f("goENs", goENs);
}

}  // namespace GameClient
