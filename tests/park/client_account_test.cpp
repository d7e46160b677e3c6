// The account service client and its dialog against a loopback account service, in the booted game:
// the automatic login at start, the answers and their toasts, the user centre, what the log never
// carries; the dialog's checks, results and closes, and answers that come after it closed.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "client/account/KelvoPassLogin.h"
#include "client/account/KelvoPassUI.h"
#include "client/account/LoginModule.h"
#include "client/account/QRCodeDialog.h"
#include "client/core/Client.h"
#include "client/core/ClientConfig.h"
#include "client/native/NativeModule.h"
#include "engine/core/Application.h"
#include "engine/services/Log.h"
#include "engine/ui/Graphic.h"
#include "foundation/localization/LocalizedUtil.h"
#include "foundation/security/PlayerPrefsAES.h"
#include "foundation/ui/CommonTip.h"
#include "foundation/ui/ModMenu.h"
#include "support/FormPeer.h"
#include "support/GameTest.h"

using namespace std::chrono_literals;
using GameClient::Client;
using GameClient::KelvoPassLogin;
using GameClient::KelvoPassUI;
using Plume::Data::Json::JObjectPtr;
using Plume::Localization::LocalizedUtil;
using Panel = GameClient::KelvoPassUIType;

namespace {

// The tests boot the game against a scripted local HTTP peer and watch both ends: the form
// requests the peer received, and what the client made of the answers in its stored account, login
// data, toasts and dialog. Settings and a stored account have to be in place before the boot,
// because the automatic login is part of the start. Answers arrive in real time while the game
// advances by frames, so waiting is done by pumping frames. The paths here are the four calls the
// peer is asked to script, hold or count.
constexpr const char* kVisitor = "/ucenter/user/login_with_visitor";
constexpr const char* kLogin = "/ucenter/user/login_with_username";
constexpr const char* kRegister = "/ucenter/user/register_with_username";
constexpr const char* kBind = "/ucenter/user/bind_card";

// Builds a successful login answer. idCard decides what follows: true lets a login finish, false
// leads to the card panel first. The name and password go into the JSON without escaping, so they
// may hold no quotes or backslashes.
std::string Ok(bool idCard, const std::string& user = "guest_4711", const std::string& pwd = "Pw-secret-88") {
    return R"({"code":0,"msg":"","data":{"username":")" + user + R"(","password":")" + pwd +
           R"(","open_id":"open-1","token":"tok-secret-123","id_card":)" + (idCard ? "true" : "false") + "}}";
}

// Base of the account tests. It points the client at the peer, and the host configuration supplies
// the app id and the login type that show up again in requests and results. Each test gets a new
// peer and an empty heard list, so request and result counts start from zero.
class Account : public testing_support::GameTest {
protected:
    testing_support::FormPeer peer;

    void SetUp() override {
        GameTest::SetUp();
        Set("host.config", R"({"UseVesk": true, "VeskAppID": "app7"})");
        Set("account.url", peer.Url());
        Set("account.center-url", peer.Url("/center"));
    }
    void TearDown() override {
        // The account client keeps its state in statics, which would carry a name or token into
        // the next test. It is reset before the base class tears the game down.
        KelvoPassLogin::ResetState();
        GameTest::TearDown();
    }
    // Frames until done holds, with real time for the loopback answers; false after 5 s.
    static bool Pump(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Used to show that something does not happen: 30 frames and at least 30 ms give an unwanted
    // request or a late answer time to appear before the test asserts its absence.
    static void Drain() {
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
    }
    // ASSERT_TRUE leaves the function it stands in without a value, so this helper has to return
    // void. Tests that look at the start itself call Boot directly, because Start returns only
    // after the client is initialised.
    void Start() {
        Boot();
        ASSERT_TRUE(Pump([] { return Client::IsInited(); }));
    }
    // Has to run before Boot to take part in the automatic login.
    static void StoreAccount() {
        KelvoPassLogin::SetUsername("player_one");
        KelvoPassLogin::SetPassword("Pw-secret-88");
    }
    // Empty when there is no tip or when it is not visible, so a comparison with a text also
    // checks that the toast is on screen.
    static std::string Toast() {
        UI::CommonTip* tip = UI::CommonTip::Ins();
        return tip && tip->content && tip->gameObject()->activeInHierarchy() ? tip->content->text() : std::string();
    }
    // Null unless the dialog is on screen, as a node that exists but is inactive counts as closed.
    // Tests use it both to reach the dialog and to assert that it has gone.
    static KelvoPassUI* Dialog() {
        engine::GameObject* go = engine::UIScript::FindNode("KelvoPass");
        return go && go->activeInHierarchy() ? go->GetComponent<KelvoPassUI>() : nullptr;
    }
    // Looks at the panel's own active flag and not at its parents, so it tells which panel is
    // selected. A missing panel object or a type outside the switch reads as not shown.
    static bool Shows(KelvoPassUI* ui, Panel panel) {
        const engine::Ref<engine::GameObject>* go = nullptr;
        switch (panel) {
            case Panel::Login: go = &ui->goLogin; break;
            case Panel::Register: go = &ui->goRegister; break;
            case Panel::FindPassword: go = &ui->goFindPassword; break;
            case Panel::BindCard: go = &ui->goBindCard; break;
            case Panel::About: go = &ui->goAbout; break;
            default: return false;
        }
        return *go && (*go)->activeSelf();
    }
    // Opens the dialog on a panel; every result the opener hears is kept.
    KelvoPassUI* Open(Panel panel) {
        // A missing result is kept as the text "null", so a close without a login leaves an entry
        // too. The size of the list tells how often the opener was called.
        KelvoPassUI::Show("app7", [this](const JObjectPtr& r) { heard.push_back(r ? r->ToString() : "null"); }, panel);
        Frames(1);
        return Dialog();
    }
    std::vector<std::string> heard;
};

}  // namespace

// The stored account is what triggers the automatic login, so without one the client starts with
// no request, no login data and no dialog.
TEST_F(Account, WithoutAStoredAccountTheStartSendsNothing) {
    Start();
    Drain();
    EXPECT_EQ(peer.Count(), 0u);
    ASSERT_TRUE(Client::Ins()->Login);
    EXPECT_EQ(Client::Ins()->Login->LoginData, nullptr);
    EXPECT_EQ(Dialog(), nullptr);
}

// The peer receives the request but holds its answer, which splits the start in two: request sent
// and client waiting, then answer in and client initialised. The scripted account has no card, so
// the binding panel opens by itself after the start.
TEST_F(Account, AStoredAccountLogsInBeforeTheStartGoesOnThenAsksForTheCard) {
    StoreAccount();
    // Hold and script are set before Boot, because the login goes out during the start and would
    // otherwise meet an unprepared peer.
    peer.Hold(kLogin);
    peer.Script(kLogin, {Ok(false, "player_one", "Pw-new-99")});
    Boot();
    ASSERT_TRUE(Pump([&] { return peer.Count() == 1; }));
    Drain();
    EXPECT_FALSE(Client::IsInited());  // the start chain waits for the answer
    peer.Release();
    ASSERT_TRUE(Pump([] { return Client::IsInited(); }));

    const auto sent = peer.Requests(kLogin);
    ASSERT_EQ(sent.size(), 1u);
    // The names are compared as an ordered list, so an added, missing or moved form field fails
    // here.
    EXPECT_EQ(sent[0].Names(), (std::vector<std::string>{"username", "pwd", "appid", "device", "version"}));
    EXPECT_EQ(sent[0].Field("username"), "player_one");
    EXPECT_EQ(sent[0].Field("pwd"), "Pw-secret-88");
    EXPECT_EQ(sent[0].Field("appid"), "app7");
    EXPECT_EQ(sent[0].Field("version"), "1000000");
    EXPECT_FALSE(sent[0].Field("device").empty());
    ASSERT_NE(Client::Ins()->Login->LoginData, nullptr);
    // The login data joins values from two sources: the type and app id follow from the host
    // configuration, while the open id and token come from the answer, whose open_id becomes
    // openid.
    EXPECT_EQ(Client::Ins()->Login->LoginData->ToString(),
              R"({"type":"vesk","appid":"app7","openid":"open-1","token":"tok-secret-123"})");
    EXPECT_EQ(KelvoPassLogin::Password(), "Pw-new-99");  // the service's values replace the stored ones
    KelvoPassUI* ui = nullptr;
    ASSERT_TRUE(Pump([&] { return (ui = Dialog()) != nullptr; }));
    EXPECT_TRUE(Shows(ui, Panel::BindCard));
}

// RequestCallback is called directly, so no peer is involved. A refusal with a msg shows that text
// as it is, while one without a msg, or an answer that cannot be parsed, falls back to a fixed
// localised text. A transport error has its own text, and the error string handed in is not what
// the player sees.
TEST_F(Account, AnswersThatAreNoLoginToastTheirReason) {
    Start();
    struct Case {
        const char* name;
        bool transport;
        std::string answer;
        std::string toast;
    };
    const Case cases[] = {
        {"refused with msg", false, R"({"code":1,"msg":"账号不存在"})", "账号不存在"},
        {"refused without msg", false, R"({"code":1})", LocalizedUtil::T("GAMECLIENT_KELVOPASSLOGIN_REQUESTCALLBACK")},
        {"not JSON", false, "<html>", LocalizedUtil::T("GAMECLIENT_KELVOPASSLOGIN_REQUESTCALLBACK")},
        {"transport", true, "", LocalizedUtil::T("GAMECLIENT_KELVOPASSLOGIN_REQUESTCALLBACK_1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = "Network unreachable";
        // The error is passed as a pointer, where null means that the transport succeeded and the
        // answer is to be judged. In each row the result is null, so the caller gets no login.
        EXPECT_EQ(KelvoPassLogin::RequestCallback(c.transport ? &error : nullptr, c.answer), nullptr);
        Frames(1);
        EXPECT_EQ(Toast(), c.toast);
    }
}

// The start waits for the login but not forever. Checking at 19.5 s and again a second later puts
// the 20 s limit between both points, with some room for the frames already spent on waiting for
// the request. After it the game starts without a login, and the toast is the one for a transport
// error.
TEST_F(Account, AnAnswerThatNeverComesEndsInTheNetworkToastAfter20Seconds) {
    StoreAccount();
    peer.Hold(kLogin);
    Boot();
    ASSERT_TRUE(Pump([&] { return peer.Count() == 1; }));
    Seconds(19.5);
    EXPECT_FALSE(Client::IsInited());
    Seconds(1);
    EXPECT_TRUE(Client::IsInited());
    EXPECT_EQ(Client::Ins()->Login->LoginData, nullptr);
    EXPECT_EQ(Toast(), LocalizedUtil::T("GAMECLIENT_KELVOPASSLOGIN_REQUESTCALLBACK_1"));
    EXPECT_EQ(Dialog(), nullptr);  // no binding prompt without a login
}

// The JSON goes into the data parameter with its quotes and braces as they are, so the whole
// address is compared as text, key order included. The account values are set directly, without a
// login. The device id differs between machines and is therefore asked from the client.
TEST_F(Account, TheUserCentreGetsTheJsonTextUnescaped) {
    Start();
    KelvoPassLogin::SetUsername("player_one");
    KelvoPassLogin::OpenID = "open-1";
    KelvoPassLogin::Token = "tok-9";
    Client::Ins()->Login->OpenUserCenter();
    // Guards the call to back(), which is undefined on an empty list.
    ASSERT_FALSE(engine::Application::OpenedURLs().empty());
    const std::string url = engine::Application::OpenedURLs().back();
    EXPECT_EQ(url, peer.Url("/center") + R"(/user/my.html?data={"appid":"app7","device":")" +
                       Client::Ins()->Native->GetDeviceID() +
                       R"(","openid":"open-1","token":"tok-9","username":"player_one","redirect":false})");
}

// Runs a quick login, a card binding and the user centre with logging switched on, then searches
// every captured line. The capture begins before Start, so lines from the boot are searched too.
TEST_F(Account, NoLogLineCarriesAPasswordATokenACardOrAnAnswer) {
    engine::LogCapture log;
    Start();
    Client::Ins()->Config->Log = true;
    peer.Script(kVisitor, {Ok(false)});
    peer.Script(kBind, {R"({"code":0,"msg":"ok-answer-text"})"});
    KelvoPassUI* ui = Open(Panel::Login);
    ASSERT_NE(ui, nullptr);
    ui->DoQuickLogin();
    ASSERT_TRUE(Pump([&] { return Shows(ui, Panel::BindCard); }));
    ui->inpCardName->SetText("张三");
    ui->inpCardID->SetText("11010519491231002X");
    ui->DoBindCard();
    ASSERT_TRUE(Pump([&] { return heard.size() == 1; }));
    Client::Ins()->Login->OpenUserCenter();
    // Without this check the search would also pass on a log that is empty or switched off. It
    // proves that the client was writing its lines.
    EXPECT_GT(log.Count(engine::LogLevel::Info, "[KelvoPass] QuickLogin: AppID=app7"), 0u);
    for (const auto& line : log.Lines()) {
        // Besides the account values the list holds the user centre's path, a text from the bind
        // answer and the quoted key "code", which would give away a raw answer in the log.
        for (const char* secret : {"Pw-secret-88", "tok-secret-123", "11010519491231002X", "张三", "ok-answer-text",
                                   "/user/my.html", "\"code\""}) {
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        }
    }
}

// Lengths count characters and not bytes. A two-character Chinese name takes six bytes in UTF-8
// and passes, while a single character takes three bytes and is still refused as too short. User
// names of 5 and 17 characters fail, and one of 6 passes. Two card rows share their first 17
// digits and differ in the last character, and both pass, so the check is on the form of the
// number alone.
TEST_F(Account, TheInputChecksMatchOnCodePoints) {
    struct Case {
        bool (*check)(std::string_view);
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {KelvoPassUI::MatchUsername, "abc_12", true},
        {KelvoPassUI::MatchUsername, "abc12", false},
        {KelvoPassUI::MatchUsername, "abcdefghijklmnopq", false},
        {KelvoPassUI::MatchPassword, "pa@ss1", true},  // "=-_" holds "@" and the capitals
        {KelvoPassUI::MatchPassword, "PASS=Q", true},
        {KelvoPassUI::MatchPassword, "pass!1", false},
        {KelvoPassUI::MatchPassword, "pa1", false},
        {KelvoPassUI::MatchCard, "11010519491231002X", true},
        {KelvoPassUI::MatchCard, "110105194912310021", true},
        {KelvoPassUI::MatchCard, "110105491231002", true},  // the older 15-digit form
        {KelvoPassUI::MatchCard, "11010549123100", false},
        {KelvoPassUI::MatchCard, "11010519491331002X", false},
        {KelvoPassUI::MatchCard, "01010519491231002X", false},
        {KelvoPassUI::MatchName, "张三", true},
        {KelvoPassUI::MatchName, "阿卜杜·热合曼", true},
        {KelvoPassUI::MatchName, "张", false},
        {KelvoPassUI::MatchName, "Zhang San", false},
        {KelvoPassUI::MatchName, "\xE5\xBC\xA0\xFF", false},  // a broken byte
    };
    for (const Case& c : cases) EXPECT_EQ(c.check(c.text), c.ok) << c.text;
}

// The terms come before the fields: with both fields filled the toast is still about the terms,
// and the empty password is reported only after they are accepted. Neither attempt may reach the
// peer.
TEST_F(Account, TheDialogRefusesALoginWithTheTermsNotAcceptedAndEmptyFields) {
    Start();
    KelvoPassUI* ui = Open(Panel::Login);
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(Shows(ui, Panel::Login));
    EXPECT_FALSE(ui->togLoginCheck->isOn());
    ui->inpLoginUserName->SetText("player_one");
    ui->inpLoginPassword->SetText("Pw-secret-88");
    // The dump shows the field as it is drawn. The password's 12 characters appear as 12
    // asterisks, and the text itself must be nowhere in the dump.
    const std::string shown = engine::UIScript::Dump();
    EXPECT_NE(shown.find("Login/Password image=panel_bg input=\"************\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Pw-secret-88"), std::string::npos);
    ui->DoLogin();
    Frames(1);
    EXPECT_EQ(Toast(), LocalizedUtil::T("UI_KELVOPASSUI_DOCHECK"));
    ui->togLoginCheck->SetIsOn(true);
    ui->inpLoginPassword->SetText("");
    ui->DoLogin();
    Frames(1);
    EXPECT_EQ(Toast(), LocalizedUtil::T("UI_KELVOPASSUI_DOLOGIN_1"));
    Drain();
    EXPECT_EQ(peer.Count(), 0u);
}

// Each row has one field or toggle wrong and expects the toast of that check. Empty fields come
// before the format checks: an empty name would fail the pattern as well, yet it gets its own
// text. In the same way an empty repeat is reported as empty and not as a mismatch.
TEST_F(Account, RegistrationChecksInOrder) {
    Start();
    KelvoPassUI* ui = Open(Panel::Register);
    ASSERT_NE(ui, nullptr);
    struct Case {
        bool agree;
        const char *name, *pwd, *check, *toast;
    };
    const Case cases[] = {
        {false, "abc_12", "pa@ss1", "pa@ss1", "UI_KELVOPASSUI_DOCHECK"},
        {true, "", "pa@ss1", "pa@ss1", "UI_KELVOPASSUI_DOLOGIN"},
        {true, "abc_12", "", "pa@ss1", "UI_KELVOPASSUI_DOLOGIN_1"},
        {true, "abc_12", "pa@ss1", "", "UI_KELVOPASSUI_DOREGISTER"},
        {true, "abc12", "pa@ss1", "pa@ss1", "UI_KELVOPASSUI_DOREGISTER_1"},
        {true, "abc_12", "pass!1", "pass!1", "UI_KELVOPASSUI_DOREGISTER_2"},
        {true, "abc_12", "pa@ss1", "pa@ss2", "UI_KELVOPASSUI_DOREGISTER_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast);
        ui->togRegiserCheck->SetIsOn(c.agree);
        ui->inpRegisterUserName->SetText(c.name);
        ui->inpRegisterPassword->SetText(c.pwd);
        ui->inpRegisterCheck->SetText(c.check);
        ui->DoRegister();
        Frames(1);
        EXPECT_EQ(Toast(), LocalizedUtil::T(c.toast));
    }
    Drain();
    EXPECT_EQ(peer.Count(), 0u);
    peer.Script(kRegister, {Ok(true, "abc_12", "pa@ss1")});
    // The dialog still holds the last row, whose one fault was the repeated password. Correcting
    // that field alone makes the form valid.
    ui->inpRegisterCheck->SetText("pa@ss1");
    ui->DoRegister();
    ASSERT_TRUE(Pump([&] { return heard.size() == 1; }));
    EXPECT_EQ(peer.Requests(kRegister).at(0).Names(),
              (std::vector<std::string>{"username", "pwd", "appid", "device", "version"}));
    // A registration also logs the player in: the account is stored, the acceptance of the terms
    // is kept, and since the answer reports a card the opener gets its result without the binding
    // panel.
    EXPECT_EQ(KelvoPassLogin::Username(), "abc_12");
    EXPECT_TRUE(KelvoPassLogin::UserAgree());
}

// One dialog and two outcomes, decided by the card flag of the login answer. With a card the
// opener hears the result and the dialog closes. Without one the result is withheld until the
// binding succeeds, so the opener never takes an unbound account for a finished login.
TEST_F(Account, ABoundAccountClosesWithItsResultAnUnboundOneAsksForTheCardFirst) {
    Start();
    // The peer gives its scripted answers in order: the first quick login is bound, the second is
    // not.
    peer.Script(kVisitor, {Ok(true), Ok(false)});
    KelvoPassUI* ui = Open(Panel::Login);
    ui->DoQuickLogin();
    ASSERT_TRUE(Pump([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard[0], R"({"type":"vesk","appid":"app7","openid":"open-1","token":"tok-secret-123"})");
    EXPECT_EQ(Dialog(), nullptr);
    // A quick login carries no user name or password, so the device is what identifies the
    // visitor.
    EXPECT_EQ(peer.Requests(kVisitor).at(0).Names(), (std::vector<std::string>{"appid", "device", "version"}));

    heard.clear();
    ui = Open(Panel::Login);
    ui->DoQuickLogin();
    ASSERT_TRUE(Pump([&] { return Shows(ui, Panel::BindCard); }));
    EXPECT_TRUE(heard.empty());
    // Binding: the name and number are checked first, then a refusal keeps the dialog open.
    struct Case {
        const char *name, *card, *toast;
    };
    // The rows fill the form step by step. With both fields empty the name is reported, so it is
    // checked before the card, and each field is tested first for being empty and then for its
    // form.
    for (const Case& c : {Case{"", "", "请输入姓名"}, Case{"Zhang", "", "您输入的姓名不正确"},
                          Case{"张三", "", "请输入身份证号"}, Case{"张三", "12345", "您输入的身份证号不正确"}}) {
        ui->inpCardName->SetText(c.name);
        ui->inpCardID->SetText(c.card);
        ui->DoBindCard();
        Frames(1);
        EXPECT_EQ(Toast(), c.toast);
    }
    peer.Script(kBind, {R"({"code":2})", R"({"code":0})"});
    ui->inpCardID->SetText("110105491231002");
    ui->DoBindCard();
    // The wait is for the toast and not for the request, as the request arrives at the peer before
    // its refusal has been handled.
    ASSERT_TRUE(Pump([&] { return Toast() == "实名认证失败"; }));
    EXPECT_TRUE(Shows(ui, Panel::BindCard));
    EXPECT_TRUE(heard.empty());
    // The same input is sent again, so a refusal has to leave the fields filled and the button
    // usable.
    ui->DoBindCard();
    ASSERT_TRUE(Pump([&] { return heard.size() == 1; }));
    EXPECT_EQ(Toast(), "实名注册成功");
    // The opener gets the data of the login and not the answer to the binding, which holds just a
    // code.
    EXPECT_EQ(heard[0], R"({"type":"vesk","appid":"app7","openid":"open-1","token":"tok-secret-123"})");
    const auto bind = peer.Requests(kBind).back();
    // The binding names the account by its token alone and sends no app id, device or version.
    EXPECT_EQ(bind.Names(), (std::vector<std::string>{"cardname", "cardid", "token"}));
    EXPECT_EQ(bind.Field("token"), "tok-secret-123");
    EXPECT_EQ(Dialog(), nullptr);
}

// A close from outside the dialog has to answer the opener too, or a caller waiting for the result
// would wait for good. The exact list also rules out a second call.
TEST_F(Account, ClosedByTheStackTheOpenerHearsNullOnce) {
    Start();
    ASSERT_NE(Open(Panel::About), nullptr);
    UI::ModMenu::Ins()->Back(false);
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"null"}));
    EXPECT_EQ(Dialog(), nullptr);
}

// Covers a login request that outlives its dialog. The answer belongs to a showing that has ended,
// so it may update the stored account but may not call the opener again or close a page.
TEST_F(Account, AnAnswerAfterTheDialogClosedTouchesNothingAndASecondTapSendsNothing) {
    Start();
    peer.Hold(kVisitor);
    peer.Script(kVisitor, {Ok(true)});
    KelvoPassUI* ui = Open(Panel::Login);
    ui->DoQuickLogin();
    ui->DoQuickLogin();
    // The wait accepts one or more requests, so a wrongly sent second one does not stall it. The
    // exact count is taken after the drain.
    ASSERT_TRUE(Pump([&] { return peer.Count() >= 1; }));
    Drain();
    EXPECT_EQ(peer.Count(), 1u);
    UI::ModMenu::Ins()->Back(false);
    // Another dialog is put on the stack as a witness: if the late answer closed whatever is on
    // top, this one would go and the group count would change.
    UI::QRCodeDialog::Show("http://park.test/");
    Frames(1);
    const size_t groups = UI::ModMenu::Ins()->TopPageGroupCount();
    peer.Release();
    // The client still keeps the account the late answer carries.
    ASSERT_TRUE(Pump([&] { return KelvoPassLogin::Username() == "guest_4711"; }));
    Drain();
    EXPECT_EQ(heard, (std::vector<std::string>{"null"}));
    EXPECT_EQ(UI::ModMenu::Ins()->TopPageGroupCount(), groups);  // the QR dialog is still open
    // The reopened dialog is a new showing: a tap there sends again.
    ui = Open(Panel::Login);
    ui->DoQuickLogin();
    // The first request was never answered to this showing, yet the tap is sent, so the guard
    // against double taps does not carry over from the closed dialog.
    ASSERT_TRUE(Pump([&] { return peer.Count() == 2; }));
}
