#pragma once
// The dialog of our account service: terms, login, registration, password recovery, real-name card
// binding and about, one panel at a time in "UI/KelvoPass". It checks what the player typed, calls
// the account client and hands the login result to whoever opened it, exactly once: the result when
// the dialog closes itself, null when the stack closes it. An answer that comes after the dialog
// closed changes nothing of it; a tap while a request is under way sends nothing.
//
// Buttons are bound by their node names, which are the handlers' names (a button "DoLogin" logs in).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/UIBehaviour.h"
#include "json/JToken.h"

namespace GameClient {

enum class KelvoPassUIType { UserAgreement = 0, Login = 1, Register = 2, FindPassword = 3, BindCard = 4, About = 5 };

class KelvoPassUI : public PlumeUI::UIBehaviour {
public:
    using Panel = KelvoPassUIType;
    using JObjectPtr = Plume::Data::Json::JObjectPtr;
    using LoginCallback = std::function<void(const JObjectPtr&)>;

    static constexpr const char* kTemplate = "UI/KelvoPass";

    // The input checks, on code points.
    static bool MatchUsername(std::string_view text);
    static bool MatchPassword(std::string_view text);
    static bool MatchName(std::string_view text);
    static bool MatchCard(std::string_view text);

    // Sets the account client's app id and overlays the dialog on the root stack.
    static void Show(const std::string& appId, LoginCallback onLogin, Panel panel);

    void OnUIShowArgs(const std::string& appId, const LoginCallback& onLogin, Panel panel);
    PLUMEUI_SHOW_ARGS(KelvoPassUI)
    void OnUIClose() override;

    void ShowUI(Panel type);
    void ShowLogin();
    void ShowRegister();
    void ShowFindPassword();
    void DoQuickLogin();
    void DoLogin();
    void DoRegister();
    void DoFindPassword();
    void DoBindCard();
    void DoFeedBack();
    void DoTerms();
    void DoPrivacy();
    void DoClose();

    LoginCallback OnLogin;
    JObjectPtr loginData;
    Panel uiType = Panel::Login;
    std::string username, password;
    bool busy() const { return busy_; }

    engine::Ref<engine::GameObject> goLogin, goRegister, goFindPassword, goBindCard, goAbout;
    engine::Ref<engine::GameObject> goFindPasswordButton, goArgeementTip;
    engine::Ref<engine::InputField> inpLoginUserName, inpLoginPassword, inpRegisterUserName, inpRegisterPassword,
        inpRegisterCheck, inpCardName, inpCardID;
    engine::Ref<engine::RawImage> imgQRCode;
    engine::Ref<engine::Text> txtTip, txtVersion;
    engine::Ref<engine::Toggle> togLoginCheck, togRegiserCheck;
    std::vector<engine::Ref<engine::GameObject>> goCNs, goENs;

    void Awake() override;
    void Serialize(engine::Fields& f) override;

private:
    void SetData();
    // Starts a request unless one is under way; the answer reaches `onAnswer` only while this
    // showing of the dialog is open.
    void ReqCallback(const JObjectPtr& data);
    LoginCallback Guarded(std::function<void(KelvoPassUI&, const JObjectPtr&)> onAnswer);
    bool StillOpen(uint64_t showing) const { return open_ && showing_ == showing; }

    bool open_ = false;
    bool busy_ = false;
    uint64_t showing_ = 0;
};

}  // namespace GameClient
